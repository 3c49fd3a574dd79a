// The atomic writer on POSIX: a regular file replaced through a temporary file that gets the old
// file's owner, attributes and mode; a device or FIFO written in place.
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

// The value of the extended attribute name of the file at path; false where it cannot be read.
bool ReadAttribute(const std::string& path, const char* name, std::vector<char>& value) {
  for (;;) {
    const ssize_t size = getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = getxattr(path.c_str(), name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: the value grew in between
  }
}

// The names of the extended attributes of the file at path (empty where there are none or they
// cannot be listed), each followed by a byte 0.
std::vector<char> AttributeNames(const std::string& path) {
  std::vector<char> names;
  for (;;) {
    const ssize_t size = listxattr(path.c_str(), nullptr, 0);
    if (size <= 0) return {};
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = listxattr(path.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      return names;
    }
    if (errno != ERANGE) return {};
  }
}

// Gives the file at handle the extended attributes of the file at source, access control list
// included, as far as the system lets this user set them (a user may not set the trusted ones,
// for instance). An access control list that the new file took from its folder's default goes
// when the old file had none.
void CopyAttributes(const std::string& source, int handle) {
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

}  // namespace

struct TAtomicFileWriter::TState {
  std::string Name;    // as given, for the messages
  std::string Target;  // the file replaced or created: Name with its links followed
  int InPlace = -1;    // the handle of a device or FIFO written in place
  TTemporaryFile Temporary;

  ~TState() {
    if (InPlace >= 0) close(InPlace);
  }
  // Writes all of data; fails with EWriteError "Stream write error". A target written in place
  // may be a pipe whose reader goes away.
  void Write(const char* data, std::size_t size) const {
    int err = 0;
    if (InPlace >= 0) {
      TBrokenPipeHeld held;
      err = WriteAll(InPlace, data, size);
      if (err == EPIPE) held.NoteBroken();
    } else {
      err = WriteAll(Temporary.Handle(), data, size);
    }
    if (err != 0) throw EWriteError(kStreamWriteError);
  }
  EFCreateError CreateError(int err) const { return EFCreateError(CannotCreateMessage(Name, err)); }

  void OpenInPlace() {
    // Without waiting: a FIFO that nobody reads fails at once ("No such device or address"), as
    // does a socket; writes then wait as usual.
    InPlace = open(Name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (InPlace < 0) throw CreateError(errno);
    const int flags = fcntl(InPlace, F_GETFL);
    if (flags >= 0) fcntl(InPlace, F_SETFL, flags & ~O_NONBLOCK);
  }

  void CreateTemporary(mode_t mode) {
    if (const int err = Temporary.Create(FolderOf(Target), mode)) throw CreateError(err);
  }

  // Gives the temporary file what the replaced file keeps (old: its stat): the owner and group
  // where the system allows it (root may give any; a user keeps a group they belong to), the
  // extended attributes, and last the mode, which also sets the access control list's mask.
  void KeepAttributes(const struct stat& old) {
    const int handle = Temporary.Handle();
    if (fchown(handle, old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int ignored = fchown(handle, static_cast<uid_t>(-1), old.st_gid);
    }
    CopyAttributes(Target, handle);
    if (fchmod(handle, old.st_mode & kKeptModeBits) != 0) throw CreateError(errno);
  }
};

TAtomicFileWriter::TAtomicFileWriter(const std::string& name) : FState(std::make_unique<TState>()) {
  TState& state = *FState;
  state.Name = name;
  if (const int err = FollowLinks(name, state.Target)) throw state.CreateError(err);
  struct stat info;
  if (stat(name.c_str(), &info) != 0) {
    // A missing file, or the one a dangling link names: created as a shell would create it.
    if (errno != ENOENT) throw state.CreateError(errno);
    if (!name.empty() && name.back() == '/') throw state.CreateError(EISDIR);
    state.CreateTemporary(kNewFileMode);
    return;
  }
  if (S_ISDIR(info.st_mode)) throw state.CreateError(EISDIR);
  if (!S_ISREG(info.st_mode)) {
    state.OpenInPlace();
    return;
  }
  // A read-only file is refused even where the user could override it (as root can).
  if ((info.st_mode & 0222) == 0) throw state.CreateError(EACCES);
  // The system's own reason otherwise: a read-only file system, an immutable file.
  if (access(name.c_str(), W_OK) != 0) throw state.CreateError(errno);
  state.CreateTemporary(kReplacingFileMode);
  state.KeepAttributes(info);
}

TAtomicFileWriter::~TAtomicFileWriter() = default;

void TAtomicFileWriter::WriteOut(const char* data, std::size_t count) {
  FState->Write(data, count);
}

void TAtomicFileWriter::Commit() {
  if (!FState) throw EWriteError(kStreamWriteError);
  Flush();
  TState& state = *FState;
  if (state.InPlace >= 0) {
    const int handle = state.InPlace;
    state.InPlace = -1;
    if (close(handle) != 0) throw EWriteError(kStreamWriteError);
    FState.reset();
    return;
  }
  if (fsync(state.Temporary.Handle()) != 0) throw EWriteError(kStreamWriteError);
  if (const int err = state.Temporary.GiveName()) throw state.CreateError(err);
  if (state.Temporary.Close() != 0) throw EWriteError(kStreamWriteError);
  if (const int err = state.Temporary.MoveTo(state.Target)) throw state.CreateError(err);
  const int folder = open(FolderOf(state.Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  FState.reset();
}

}  // namespace tolvane
