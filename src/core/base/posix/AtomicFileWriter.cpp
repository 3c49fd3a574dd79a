// The atomic writer on POSIX: the target resolved once through its folder's handle; a regular
// file replaced through a temporary file that gets the old file's owner, attributes and mode; a
// device or FIFO written in place through the handle that was opened when it was looked at.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/WriteGuard.h"
#include "base/posix/PosixPaths.h"
#include "base/posix/TemporaryFile.h"

namespace tolvane {

namespace {

// Mode of the temporary file of a new file (the system applies the umask and the folder's
// default access control list, as for a shell redirection), and of a replacing one until it has
// the old file's mode: nobody else may read it in between.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kReplacingFileMode = 0600;
// The bits a replacing file keeps: permissions and the sticky bit, never set-user-ID or
// set-group-ID.
constexpr mode_t kKeptModeBits = 01777;

constexpr const char* kAccessAclAttribute = "system.posix_acl_access";
// File capabilities give rights as set-user-ID does: a replacing file never gets them.
constexpr const char* kCapabilityAttribute = "security.capability";

// Holds SIGPIPE back while writing, so that a pipe whose reader has gone gives EPIPE (a "Stream
// write error") instead of stopping the program; a SIGPIPE that the write raised is taken back.
class TBrokenPipeHeld {
 public:
  TBrokenPipeHeld() {
    sigemptyset(&FPipe);
    sigaddset(&FPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &FPipe, &FOld);
    sigset_t pending;
    sigpending(&pending);
    FWasPending = sigismember(&pending, SIGPIPE) == 1;
  }
  ~TBrokenPipeHeld() {
    if (FBroken && !FWasPending) {
      const timespec now = {0, 0};
      sigtimedwait(&FPipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &FOld, nullptr);
  }
  TBrokenPipeHeld(const TBrokenPipeHeld&) = delete;
  TBrokenPipeHeld& operator=(const TBrokenPipeHeld&) = delete;
  void NoteBroken() { FBroken = true; }

 private:
  sigset_t FPipe;
  sigset_t FOld;
  bool FWasPending = false;
  bool FBroken = false;
};

// Writes all of data to handle; returns 0 or the system's error number.
int WriteAll(int handle, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = write(handle, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (put == 0) return EIO;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return 0;
}

// The value of the extended attribute name of the file open at handle; false where it cannot be
// read.
bool ReadAttribute(int handle, const char* name, std::vector<char>& value) {
  for (;;) {
    const ssize_t size = fgetxattr(handle, name, nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = fgetxattr(handle, name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: the value grew in between
  }
}

// The names of the extended attributes of the file open at handle (empty where there are none or
// they cannot be listed), each followed by a byte 0.
std::vector<char> AttributeNames(int handle) {
  std::vector<char> names;
  for (;;) {
    const ssize_t size = flistxattr(handle, nullptr, 0);
    if (size <= 0) return {};
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = flistxattr(handle, names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      return names;
    }
    if (errno != ERANGE) return {};
  }
}

// Gives the file at handle the extended attributes of the file open at source, access control
// list included, as far as the system lets this user set them (a user may not set the trusted
// ones, for instance). An access control list that the new file took from its folder's default
// goes when the old file had none.
void CopyAttributes(int source, int handle) {
  const std::vector<char> names = AttributeNames(source);
  bool hadAcl = false;
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
    const char* name = &names[at];
    if (std::strcmp(name, kCapabilityAttribute) == 0) continue;
    if (std::strcmp(name, kAccessAclAttribute) == 0) hadAcl = true;
    if (ReadAttribute(source, name, value)) fsetxattr(handle, name, value.data(), value.size(), 0);
  }
  if (!hadAcl) fremovexattr(handle, kAccessAclAttribute);
}

// A file handle closed when the holder goes.
class TFileHandle {
 public:
  TFileHandle() = default;
  explicit TFileHandle(int handle) : FHandle(handle) {}
  ~TFileHandle() { Reset(); }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  int Get() const { return FHandle; }
  bool IsOpen() const { return FHandle >= 0; }
  void Reset(int handle = -1) {
    if (FHandle >= 0) close(FHandle);
    FHandle = handle;
  }
  // Gives the handle up without closing it.
  int Release() {
    const int handle = FHandle;
    FHandle = -1;
    return handle;
  }

 private:
  int FHandle = -1;
};

// Opens the folder at path for acting on its entries: for reading where allowed, so that it can
// be flushed to disk, otherwise only as a place (a folder the user may write to but not list).
int OpenFolder(const std::string& path) {
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0 || errno != EACCES) return folder;
  return open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Opens entry in folder as a target is written in place, without following a link and without
// waiting for a FIFO's reader (one without a reader fails at once, "No such device or address",
// as does a socket). Opening a regular file this way changes nothing in it.
int OpenEntry(int folder, const std::string& entry) {
  return openat(folder, entry.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

struct TAtomicFileWriter::TState {
  std::string Name;        // as given, for the messages
  std::string Path;        // where the target was found: Name with its links followed
  TFileHandle Folder;      // the target's folder
  std::string Entry;       // the target's name in Folder
  TFileHandle Target;      // the existing target, opened where it was found; closed when unused
  struct stat TargetInfo;  // its stat, taken from the handle
  TFileHandle InPlace;     // a device or FIFO written in place
  TTemporaryFile Temporary;

  // Writes all of data; fails with EWriteError "Stream write error". A target written in place
  // may be a pipe whose reader goes away.
  void Write(const char* data, std::size_t size) const {
    int err = 0;
    if (InPlace.IsOpen()) {
      TBrokenPipeHeld held;
      err = WriteAll(InPlace.Get(), data, size);
      if (err == EPIPE) held.NoteBroken();
    } else {
      err = WriteAll(Temporary.Handle(), data, size);
    }
    if (err != 0) throw WriteError();
  }
  EWriteError WriteError() const { return EWriteError(kStreamWriteError, Name); }
  EFCreateError CreateError(int err) const { return EFCreateError(CannotCreateMessage(Name, err)); }

  // Finds the target once: follows the links at the end of Name entry by entry, each looked up
  // in its folder's handle, and opens the final entry (Target stays closed for a missing one).
  void Resolve() {
    if (!Name.empty() && Name.back() == '/') {
      struct stat info;
      if (stat(Name.c_str(), &info) == 0 || errno == ENOENT) throw CreateError(EISDIR);
      throw CreateError(errno);
    }
    Path = Name;
    for (int hops = 0;; ++hops) {
      Folder.Reset(OpenFolder(FolderOf(Path)));
      if (!Folder.IsOpen()) throw CreateError(errno);
      Entry = BaseNameOf(Path);
      Target.Reset(OpenEntry(Folder.Get(), Entry));
      if (Target.IsOpen()) break;
      if (errno == ENOENT) return;  // a new file, or the one a dangling link names
      if (errno != ELOOP) throw CreateError(errno);
      if (hops == kMaxLinks) throw CreateError(ELOOP);
      const struct stat link = LinkInfo();
      if (OpenThroughLink()) return;
      Path = NextLinkStep(link);
    }
    if (fstat(Target.Get(), &TargetInfo) != 0) throw CreateError(errno);
  }

  // The lstat of the link Entry in Folder; fails for a link the system would not follow.
  struct stat LinkInfo() const {
    struct stat link;
    struct stat folder;
    if (fstatat(Folder.Get(), Entry.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) {
      throw CreateError(errno);
    }
    if (!S_ISLNK(link.st_mode)) throw CreateError(ELOOP);
    if (fstat(Folder.Get(), &folder) == 0 && IsProtectedLink(folder, link)) {
      throw CreateError(EACCES);
    }
    return link;
  }

  // Opens the link Entry as the system follows it, for the links whose text names no path (those
  // of /proc/self/fd to a pipe or a terminal). True when it reaches a device, FIFO or socket,
  // which is then the target; a regular file is left to the links followed by hand.
  bool OpenThroughLink() {
    TFileHandle reached(
        openat(Folder.Get(), Entry.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!reached.IsOpen() || fstat(reached.Get(), &TargetInfo) != 0 ||
        S_ISREG(TargetInfo.st_mode)) {
      return false;
    }
    Target.Reset(reached.Release());
    return true;
  }

  // The path the link Entry in Folder (link: its lstat) leads to.
  std::string NextLinkStep(const struct stat& link) const {
    std::string text;
    if (!ReadLinkText(Folder.Get(), Entry, static_cast<std::size_t>(link.st_size), text)) {
      throw CreateError(errno);
    }
    if (text.empty()) throw CreateError(ENOENT);
    // A relative link is read from the link's own folder; the system resolves the folder's
    // links and ".." in the joined text just as it does when it follows the link itself.
    return text[0] == '/' ? text : FolderOf(Path) + "/" + text;
  }

  // Fails when the target is one of the files the guard in force keeps from Name.
  void CheckGuard() const {
    for (const TGuardedFile& other : TWriteGuard::GuardedFrom(Name)) {
      if (IsTarget(other.Name)) throw EFCreateError(AlsoAnotherFileMessage(Name, other.Role));
    }
  }

  // Whether name reaches the target: the same existing regular file, or, for a new file, a
  // missing name whose links lead to the same entry of the same folder.
  bool IsTarget(const std::string& name) const {
    struct stat info;
    if (stat(name.c_str(), &info) == 0) {
      return Target.IsOpen() && S_ISREG(info.st_mode) && S_ISREG(TargetInfo.st_mode) &&
             info.st_dev == TargetInfo.st_dev && info.st_ino == TargetInfo.st_ino;
    }
    std::string path;
    struct stat folder;
    struct stat otherFolder;
    return !Target.IsOpen() && FollowLinks(name, path) == 0 && BaseNameOf(path) == Entry &&
           fstat(Folder.Get(), &folder) == 0 && stat(FolderOf(path).c_str(), &otherFolder) == 0 &&
           folder.st_dev == otherFolder.st_dev && folder.st_ino == otherFolder.st_ino;
  }

  void CreateTemporary(mode_t mode) {
    if (const int err = Temporary.Create(Folder.Get(), mode)) throw CreateError(err);
  }

  // Gives the temporary file what the replaced file keeps, read from the opened target: the
  // owner and group where the system allows it (root may give any; a user keeps a group they
  // belong to), the extended attributes, and last the mode, which also sets the access control
  // list's mask.
  void KeepAttributes() {
    const int handle = Temporary.Handle();
    if (fchown(handle, TargetInfo.st_uid, TargetInfo.st_gid) != 0) {
      [[maybe_unused]] const int ignored =
          fchown(handle, static_cast<uid_t>(-1), TargetInfo.st_gid);
    }
    CopyAttributes(Target.Get(), handle);
    if (fchmod(handle, TargetInfo.st_mode & kKeptModeBits) != 0) throw CreateError(errno);
  }
};

TAtomicFileWriter::TAtomicFileWriter(const std::string& name) : FState(std::make_unique<TState>()) {
  TState& state = *FState;
  state.Name = name;
  RunWriteStepHook(TWriteStep::Resolving);
  state.Resolve();
  RunWriteStepHook(TWriteStep::Resolved);
  state.CheckGuard();
  if (!state.Target.IsOpen()) {
    // A missing file, or the one a dangling link names: created as a shell would create it.
    state.CreateTemporary(kNewFileMode);
    RunWriteStepHook(TWriteStep::Prepared);
    return;
  }
  const mode_t mode = state.TargetInfo.st_mode;
  if (!S_ISREG(mode)) {
    // What was opened is what is written: a device or FIFO, writes waiting again as usual.
    state.InPlace.Reset(state.Target.Release());
    const int flags = fcntl(state.InPlace.Get(), F_GETFL);
    if (flags >= 0) fcntl(state.InPlace.Get(), F_SETFL, flags & ~O_NONBLOCK);
    return;
  }
  // A read-only file is refused even where the user could override it (as root can); the
  // system's own reasons (a read-only file system, an immutable file) came from the open.
  if ((mode & 0222) == 0) throw state.CreateError(EACCES);
  state.CreateTemporary(kReplacingFileMode);
  state.KeepAttributes();
  state.Target.Reset();
  RunWriteStepHook(TWriteStep::Prepared);
}

TAtomicFileWriter::~TAtomicFileWriter() = default;

void TAtomicFileWriter::WriteOut(const char* data, std::size_t count) {
  FState->Write(data, count);
}

void TAtomicFileWriter::Commit() {
  if (!FState) throw EWriteError(kStreamWriteError);
  Flush();
  TState& state = *FState;
  if (state.InPlace.IsOpen()) {
    if (close(state.InPlace.Release()) != 0) throw state.WriteError();
    FState.reset();
    return;
  }
  if (fsync(state.Temporary.Handle()) != 0) throw state.WriteError();
  if (const int err = state.Temporary.GiveName()) throw state.CreateError(err);
  if (state.Temporary.Close() != 0) throw state.WriteError();
  RunWriteStepHook(TWriteStep::Replacing);
  if (const int err = state.Temporary.MoveTo(state.Entry)) throw state.CreateError(err);
  RunWriteStepHook(TWriteStep::Replaced);
  fsync(state.Folder.Get());  // fails, harmlessly, for a folder opened only as a place
  FState.reset();
}

}  // namespace tolvane
