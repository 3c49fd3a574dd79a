// The atomic writer on Linux over every kind of target and every point where a write can stop:
// each target ends fully replaced or untouched, keeps its kind, gets the owner, mode, attributes
// and access control list it must have, and no temporary file is ever left behind.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/WriteGuard.h"
#include "base/posix/TemporaryFile.h"
#include "base/posix/TemporaryNames.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

constexpr uid_t kOtherUser = 65534;   // nobody
constexpr gid_t kOtherGroup = 65534;  // nogroup
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

const std::string kPayload = [] {
  std::string bytes(3 << 20, '\0');  // more than one write block: part of it is flushed early
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}();

bool IsRoot() {
  return geteuid() == 0;
}

struct stat LinkStat(const std::string& path) {
  struct stat info = {};
  lstat(path.c_str(), &info);
  return info;
}

// An access control list as the system stores it: (tag, permissions, id) entries, sorted.
std::string AclBytes(const std::vector<std::array<std::uint32_t, 3>>& entries) {
  std::string bytes;
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  };
  put(POSIX_ACL_XATTR_VERSION, 4);
  for (const auto& [tag, perm, id] : entries) {
    put(tag, 2);
    put(perm, 2);
    put(id, 4);
  }
  return bytes;
}

const std::string kReadWriteForOther = AclBytes({{ACL_USER_OBJ, 6, ~0u},
                                                 {ACL_USER, 6, kOtherUser},
                                                 {ACL_GROUP_OBJ, 4, ~0u},
                                                 {ACL_MASK, 6, ~0u},
                                                 {ACL_OTHER, 0, ~0u}});

std::optional<std::string> Attribute(const std::string& path, const char* name) {
  char value[4096];
  const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
  if (size < 0) return std::nullopt;
  return std::string(value, static_cast<std::size_t>(size));
}

bool SetAttribute(const std::string& path, const char* name, const std::string& value) {
  return setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// What the test checks of a file: its kind, owner, group, mode, content and attributes.
struct TFileState {
  mode_t Mode = 0;  // kind and permission bits; 0 for a missing file
  uid_t Owner = 0;
  gid_t Group = 0;
  std::string Content;
  std::optional<std::string> Acl;
  std::optional<std::string> Kept;  // the extended attribute user.kept

  bool operator==(const TFileState& other) const {
    return Mode == other.Mode && Owner == other.Owner && Group == other.Group &&
           Content == other.Content && Acl == other.Acl && Kept == other.Kept;
  }
};

TFileState StateOf(const std::string& path) {
  TFileState state;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return state;
  state.Mode = info.st_mode;
  state.Owner = info.st_uid;
  state.Group = info.st_gid;
  if (S_ISREG(info.st_mode)) {
    state.Content = ReadFile(path);
    state.Acl = Attribute(path, kAccessAcl);
    state.Kept = Attribute(path, "user.kept");
  }
  return state;
}

// A child process that reads a FIFO into a file until its writer closes it. It opens the FIFO
// before the constructor returns, so a writer finds a reader.
class TFifoReader {
 public:
  TFifoReader(const std::string& fifo, const std::string& into) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
    FChild = fork();
    if (FChild == 0) {
      close(ready[0]);
      const int in = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
      const int out = open(into.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (in < 0 || out < 0 || write(ready[1], "r", 1) != 1) _exit(2);
      // Until a writer comes, a read would end at once: wait for its first bytes or its close.
      pollfd event = {in, POLLIN, 0};
      if (poll(&event, 1, 10000) <= 0) _exit(3);
      fcntl(in, F_SETFL, fcntl(in, F_GETFL) & ~O_NONBLOCK);
      char block[65536];
      for (ssize_t got; (got = read(in, block, sizeof block)) > 0;) {
        if (write(out, block, static_cast<std::size_t>(got)) != got) _exit(4);
      }
      _exit(0);
    }
    close(ready[1]);
    char byte;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!started) throw std::runtime_error("the FIFO reader did not start");
  }
  ~TFifoReader() { Wait(); }
  // Waits for the reader to end; true when it read to the end.
  bool Wait() {
    if (FChild <= 0) return FStatus == 0;
    int status = 0;
    waitpid(FChild, &status, 0);
    FChild = -1;
    FStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return FStatus == 0;
  }

 private:
  pid_t FChild = -1;
  int FStatus = -1;
};

// The kinds of target.
enum class TKind {
  Missing,
  Regular,
  ReadOnly,
  Link,
  DanglingLink,
  StickyLink,  // a link in a sticky, world-writable folder that is neither ours nor the folder's
  FifoWithReader,
  FifoWithoutReader,
  Device,
  Folder,
};

// Where the write stops.
enum class TPoint {
  Committed,  // the whole write and Commit
  Abandoned,  // the writer is destroyed after writing, without Commit (a failure in the run)
  Killed,     // the process is killed with SIGKILL after writing
};

const char* KindName(TKind kind) {
  static const char* const names[] = {
      "Missing",    "Regular",        "ReadOnly",          "Link",   "DanglingLink",
      "StickyLink", "FifoWithReader", "FifoWithoutReader", "Device", "Folder"};
  return names[static_cast<int>(kind)];
}

const char* PointName(TPoint point) {
  static const char* const names[] = {"Committed", "Abandoned", "Killed"};
  return names[static_cast<int>(point)];
}

// One target, prepared in a fresh folder: the name given to the writer and the file it reaches.
struct TTarget {
  std::string Name;
  std::string File;     // where the content lands (a link's destination)
  std::string Refusal;  // the reason the writer must give, empty where it writes
  std::string SkipReason;
};

TTarget Prepare(TKind kind, const TTempFolder& folder) {
  TTarget target;
  target.Name = folder / "out.map";
  target.File = target.Name;
  switch (kind) {
    case TKind::Missing:
      break;
    case TKind::Regular:
      WriteFile(target.File, "the old map");
      if (IsRoot() && chown(target.File.c_str(), kOtherUser, kOtherGroup) != 0) {
        target.SkipReason = "cannot give the file to another owner";
      }
      SetAttribute(target.File, "user.kept", "yes");
      if (!SetAttribute(target.File, kAccessAcl, kReadWriteForOther)) {
        target.SkipReason = "no access control lists on this file system";
      }
      chmod(target.File.c_str(), 06640);
      break;
    case TKind::ReadOnly:
      WriteFile(target.File, "the old map");
      chmod(target.File.c_str(), 0444);
      target.Refusal = "Permission denied";
      break;
    case TKind::Link:
      target.File = folder / "real.map";
      WriteFile(target.File, "the old map");
      symlink("real.map", target.Name.c_str());
      break;
    case TKind::DanglingLink:
      target.File = folder / "real.map";
      symlink("real.map", target.Name.c_str());
      break;
    case TKind::StickyLink: {
      if (!IsRoot()) {
        target.SkipReason = "a link of another owner can only be made by root";
        break;
      }
      const std::string shared = folder / "shared";
      std::filesystem::create_directory(shared);
      chmod(shared.c_str(), 01777);
      target.Name = shared + "/out.map";
      target.File = folder / "real.map";
      WriteFile(target.File, "the old map");
      symlink(target.File.c_str(), target.Name.c_str());
      lchown(target.Name.c_str(), kOtherUser, kOtherGroup);
      target.Refusal = "Permission denied";
      break;
    }
    case TKind::FifoWithReader:
      mkfifo(target.File.c_str(), 0600);
      break;
    case TKind::FifoWithoutReader:
      mkfifo(target.File.c_str(), 0600);
      target.Refusal = "No such device or address";
      break;
    case TKind::Device:
      if (!IsRoot()) {
        target.SkipReason = "a device node can only be made by root";
      } else if (mknod(target.File.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        target.SkipReason = "cannot make a device node here";
      }
      break;
    case TKind::Folder:
      std::filesystem::create_directory(target.File);
      target.Refusal = "Is a directory";
      break;
  }
  return target;
}

// Writes the payload to name and stops at point. Returns the failure's message, empty when none;
// for Killed the write runs in a child process.
std::string WriteUntil(const std::string& name, TPoint point) {
  if (point == TPoint::Killed) {
    int message[2];
    if (pipe(message) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
      close(message[0]);
      try {
        TAtomicFileWriter writer(name);
        writer.Write(kPayload);
        kill(getpid(), SIGKILL);
      } catch (const Exception& e) {
        const ssize_t put = write(message[1], e.Message().data(), e.Message().size());
        _exit(put > 0 ? 0 : 1);
      }
      _exit(1);
    }
    close(message[1]);
    std::string text;
    char block[512];
    for (ssize_t got; (got = read(message[0], block, sizeof block)) > 0;) text.append(block, got);
    close(message[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (text.empty() && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      return "the writing child was not killed";
    }
    return text;
  }
  try {
    TAtomicFileWriter writer(name);
    writer.Write(kPayload);
    if (point == TPoint::Committed) writer.Commit();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

class AtomicFileWriterTargets : public ::testing::TestWithParam<std::tuple<TKind, TPoint>> {};

TEST_P(AtomicFileWriterTargets, EndFullyReplacedOrUntouchedWithNothingLeftBehind) {
  const auto [kind, point] = GetParam();
  TTempFolder folder;
  const TTarget target = Prepare(kind, folder);
  if (!target.SkipReason.empty()) GTEST_SKIP() << target.SkipReason;
  const std::set<std::string> namesBefore = NamesIn(folder.Path().string());
  const TFileState before = StateOf(target.File);
  const mode_t linkKind = LinkStat(target.Name).st_mode & S_IFMT;

  std::optional<TFifoReader> reader;
  if (kind == TKind::FifoWithReader) reader.emplace(target.File, folder / "received");
  const std::string failure = WriteUntil(target.Name, point);
  const bool readToEnd = reader && reader->Wait();

  if (!target.Refusal.empty()) {
    EXPECT_EQ(failure, "Cannot create file \"" + target.Name + "\". " + target.Refusal);
  } else {
    EXPECT_EQ(failure, "");
  }
  // The name given stays what it was: a link stays a link, a FIFO a FIFO, a device a device.
  if (kind != TKind::Missing || point != TPoint::Committed) {
    EXPECT_EQ(LinkStat(target.Name).st_mode & S_IFMT, linkKind);
  }
  const TFileState after = StateOf(target.File);
  if (kind == TKind::FifoWithReader) {
    EXPECT_TRUE(readToEnd);
    EXPECT_TRUE(S_ISFIFO(after.Mode));
    const std::string received = ReadFile(folder / "received");
    if (point == TPoint::Committed) {
      EXPECT_TRUE(received == kPayload);
    }
  } else if (kind == TKind::Device) {
    EXPECT_TRUE(S_ISCHR(after.Mode));
  } else if (point == TPoint::Committed && target.Refusal.empty()) {
    EXPECT_TRUE(after.Content == kPayload);
    EXPECT_TRUE(S_ISREG(after.Mode));
    if (kind == TKind::Regular) {
      // Owner, group, attributes and access control list kept; set-user-ID and set-group-ID not.
      EXPECT_EQ(after.Mode & 07777, 0640u);
      EXPECT_EQ(after.Owner, before.Owner);
      EXPECT_EQ(after.Group, before.Group);
      EXPECT_EQ(after.Kept, before.Kept);
      EXPECT_EQ(after.Acl, before.Acl);
    }
  } else {
    EXPECT_TRUE(after == before) << "the target changed";
  }
  std::set<std::string> namesAfter = NamesIn(folder.Path().string());
  namesAfter.erase("received");
  std::set<std::string> expected = namesBefore;
  if (point == TPoint::Committed && failure.empty()) expected.insert("out.map");
  if (point == TPoint::Committed && kind == TKind::DanglingLink) expected.insert("real.map");
  EXPECT_EQ(namesAfter, expected);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndPoints, AtomicFileWriterTargets,
    ::testing::Combine(::testing::Values(TKind::Missing, TKind::Regular, TKind::ReadOnly,
                                         TKind::Link, TKind::DanglingLink, TKind::StickyLink,
                                         TKind::FifoWithReader, TKind::FifoWithoutReader,
                                         TKind::Device, TKind::Folder),
                       ::testing::Values(TPoint::Committed, TPoint::Abandoned, TPoint::Killed)),
    [](const auto& info) {
      return std::string(KindName(std::get<0>(info.param))) + PointName(std::get<1>(info.param));
    });

// The run as root once replaced the system's /dev/null with a regular file holding the log.
TEST(AtomicFileWriterBug, DevNullTakesTheLogAndStaysADevice) {
  TAtomicFileWriter writer("/dev/null");
  writer.Write(kPayload);
  writer.Commit();
  struct stat info;
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A link to /proc/self/fd/1 is written where standard output goes, as a shell would write it.
TEST(AtomicFileWriterBug, LinkToStandardOutputWritesIntoThePipe) {
  TTempFolder folder;
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(channel[1], 1);
    close(channel[0]);
    close(channel[1]);
    symlink("/proc/self/fd/1", (folder / "out.txt").c_str());
    try {
      TAtomicFileWriter writer(folder / "out.txt");
      writer.Write("through the pipe");
      writer.Commit();
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  close(channel[1]);
  std::string received;
  char block[256];
  for (ssize_t got; (got = read(channel[0], block, sizeof block)) > 0;) received.append(block, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "out.txt"));
}

// A FIFO whose reader goes away part-way gives a write error, not a signal that kills the run.
TEST(AtomicFileWriter, FifoWhoseReaderLeavesGivesAWriteError) {
  TTempFolder folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  TAtomicFileWriter writer(fifo);
  close(reader);
  EXPECT_THROW(
      {
        writer.Write(kPayload);
        writer.Commit();
      },
      EWriteError);
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

TEST(AtomicFileWriter, LinkLoopFailsWithTheSystemsReason) {
  TTempFolder folder;
  symlink("b", (folder / "a").c_str());
  symlink("a", (folder / "b").c_str());
  try {
    TAtomicFileWriter writer(folder / "a");
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(),
              "Cannot create file \"" + folder / "a" + "\". Too many levels of symbolic links");
  }
}

// The links of a sticky, shared folder that the system follows: the running user's own, and the
// folder owner's.
TEST(AtomicFileWriter, StickyFolderLinksOfTheUserOrTheFolderOwnerAreFollowed) {
  if (!IsRoot()) GTEST_SKIP() << "links and folders of another owner can only be made by root";
  TTempFolder folder;
  const std::string shared = folder / "shared";
  std::filesystem::create_directory(shared);
  chmod(shared.c_str(), 01777);
  WriteFile(folder / "real.map", "old");
  symlink((folder / "real.map").c_str(), (shared + "/mine").c_str());
  symlink((folder / "real.map").c_str(), (shared + "/owners").c_str());
  lchown((shared + "/owners").c_str(), kOtherUser, kOtherGroup);
  chown(shared.c_str(), kOtherUser, kOtherGroup);
  for (const char* name : {"mine", "owners"}) {
    TAtomicFileWriter writer(shared + "/" + name);
    writer.Write(name);
    writer.Commit();
    EXPECT_EQ(ReadFile(folder / "real.map"), name);
  }
}

TEST(AtomicFileWriter, NewFileGetsTheModeAndDefaultAclOfAShellRedirection) {
  TTempFolder folder;
  const std::string inherit = folder / "inherit";
  std::filesystem::create_directory(inherit);
  const std::string defaultAcl = AclBytes({{ACL_USER_OBJ, 7, ~0u},
                                           {ACL_USER, 6, kOtherUser},
                                           {ACL_GROUP_OBJ, 5, ~0u},
                                           {ACL_MASK, 7, ~0u},
                                           {ACL_OTHER, 0, ~0u}});
  if (!SetAttribute(inherit, kDefaultAcl, defaultAcl)) {
    GTEST_SKIP() << "no access control lists on this file system";
  }
  for (const mode_t mask : {022, 077}) {
    for (const std::string& place : {folder.Path().string(), inherit}) {
      const mode_t old = umask(mask);
      const int shell = open((place + "/shell").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
      close(shell);
      TAtomicFileWriter writer(place + "/written");
      writer.Commit();
      umask(old);
      const TFileState byShell = StateOf(place + "/shell");
      const TFileState written = StateOf(place + "/written");
      EXPECT_EQ(written.Mode, byShell.Mode) << place << " umask " << mask;
      EXPECT_EQ(written.Acl, byShell.Acl) << place << " umask " << mask;
      std::filesystem::remove(place + "/shell");
      std::filesystem::remove(place + "/written");
    }
  }
}

// A replaced file that had no access control list does not take one from its folder's default.
TEST(AtomicFileWriter, ReplacedFileWithoutAclTakesNoneFromTheFolder) {
  TTempFolder folder;
  const std::string inherit = folder / "inherit";
  std::filesystem::create_directory(inherit);
  WriteFile(inherit + "/out.map", "old");
  chmod((inherit + "/out.map").c_str(), 0600);
  const std::string defaultAcl = AclBytes({{ACL_USER_OBJ, 7, ~0u},
                                           {ACL_USER, 7, kOtherUser},
                                           {ACL_GROUP_OBJ, 7, ~0u},
                                           {ACL_MASK, 7, ~0u},
                                           {ACL_OTHER, 7, ~0u}});
  if (!SetAttribute(inherit, kDefaultAcl, defaultAcl)) {
    GTEST_SKIP() << "no access control lists on this file system";
  }
  TAtomicFileWriter writer(inherit + "/out.map");
  writer.Write("new");
  writer.Commit();
  const TFileState after = StateOf(inherit + "/out.map");
  EXPECT_EQ(after.Mode & 07777, 0600u);
  EXPECT_EQ(after.Acl, std::nullopt);
}

TEST(AtomicFileWriter, TargetNameOfTheSystemsLimitCanBeWritten) {
  TTempFolder folder;
  const std::string target = folder / std::string(NAME_MAX, 'm');
  for (const char* content : {"created", "replaced"}) {
    TAtomicFileWriter writer(target);
    writer.Write(content);
    writer.Commit();
    EXPECT_EQ(ReadFile(target), content);
  }
  EXPECT_EQ(NamesIn(folder.Path().string()).size(), 1u);
}

// The road of a file system without unnamed files: the temporary file has a short name, the
// replaced file still keeps what it keeps, and a stopping signal removes the temporary file.
class NamedTemporaryFiles : public ::testing::Test {
 protected:
  void SetUp() override { TTemporaryFile::ForceNamed(true); }
  void TearDown() override { TTemporaryFile::ForceNamed(false); }
};

TEST_F(NamedTemporaryFiles, ReplaceKeepsModeAndAttributes) {
  TTempFolder folder;
  const std::string target = folder / "out.map";
  WriteFile(target, "old");
  SetAttribute(target, "user.kept", "yes");
  chmod(target.c_str(), 04640);
  {
    TAtomicFileWriter writer(target);
    writer.Write(kPayload);
    EXPECT_EQ(NamesIn(folder.Path().string()).size(), 2u);  // the named temporary file
    writer.Commit();
  }
  const TFileState after = StateOf(target);
  EXPECT_TRUE(after.Content == kPayload);
  EXPECT_EQ(after.Mode & 07777, 0640u);
  EXPECT_EQ(after.Kept, "yes");
  EXPECT_EQ(NamesIn(folder.Path().string()), std::set<std::string>{"out.map"});
}

TEST_F(NamedTemporaryFiles, StoppingSignalsRemoveTheTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    TTempFolder folder;
    const std::string target = folder / "out.map";
    WriteFile(target, "old");
    const pid_t child = fork();
    if (child == 0) {
      const rlimit noCore = {0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      TAtomicFileWriter writer(target);
      writer.Write(kPayload);
      if (NamesIn(folder.Path().string()).size() != 2) _exit(1);
      kill(getpid(), signal);
      _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    EXPECT_EQ(NamesIn(folder.Path().string()), std::set<std::string>{"out.map"})
        << strsignal(signal);
    EXPECT_EQ(ReadFile(target), "old");
  }
}

// Kills a child process that writes kPayload to target: after the writing, or just before the
// new file takes the target's place.
void KillWhileWriting(const std::string& target, bool atTheReplace) {
  const pid_t child = fork();
  if (child == 0) {
    SetWriteStepHook([atTheReplace](TWriteStep now) {
      if (atTheReplace && now == TWriteStep::Replacing) kill(getpid(), SIGKILL);
    });
    TAtomicFileWriter writer(target);
    writer.Write(kPayload);
    kill(getpid(), SIGKILL);  // while writing, before Commit
    writer.Commit();
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// Where a temporary file needs a name from the start, a run killed outright left it beside the
// target, even complete when killed just before it took the target's place. The next write into
// the folder removes what killed runs of this machine left, and nothing else.
TEST_F(NamedTemporaryFiles, NextWriteRemovesWhatKilledRunsLeftAndNothingElse) {
  TTempFolder folder;
  const std::string target = folder / "out.map";
  WriteFile(target, "old");
  KillWhileWriting(target, true);
  const std::set<std::string> completeLeftover = NamesIn(folder.Path().string());
  EXPECT_EQ(completeLeftover.size(), 2u);
  // The second run removes the first one's file and leaves its own.
  KillWhileWriting(target, false);
  const std::set<std::string> partLeftover = NamesIn(folder.Path().string());
  EXPECT_EQ(partLeftover.size(), 2u);
  EXPECT_NE(partLeftover, completeLeftover);
  std::set<std::string> kept = {"out.map"};

  const pid_t running = fork();
  if (running == 0) {
    pause();
    _exit(0);
  }
  const std::string prefix = TemporaryPrefixOf(running);
  ASSERT_FALSE(prefix.empty());
  const std::vector<std::string> others = {
      prefix + "Ab3xQ9",  // of a process that still runs
      ".tolvane-0123456789abcdef0123456789abcdef" + prefix.substr(41) +
          "Ab3xQ9",       // of another boot, or another machine
      ".tolvane-Ab3xQ9",  // of an older version: nobody can tell whose
  };
  for (const std::string& name : others) {
    WriteFile(folder / name, "someone's");
    kept.insert(name);
  }
  {
    TAtomicFileWriter writer(folder / "other.map");
    writer.Write("new");
    writer.Commit();
  }
  kept.insert("other.map");
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
  EXPECT_EQ(NamesIn(folder.Path().string()), kept);
  EXPECT_EQ(ReadFile(target), "old");
}

// A user who may not give the file its owner keeps the old group when they belong to it, and
// takes their own otherwise; a file of theirs with another group of theirs keeps that group.
TEST(AtomicFileWriter, UserKeepsAGroupTheyBelongTo) {
  if (!IsRoot()) GTEST_SKIP() << "switching to another user needs root";
  constexpr gid_t kUsers = 100;
  TTempFolder folder;
  chmod(folder.Path().c_str(), 0777);
  const std::string theirs = folder / "theirs.map";    // of root, in a group the user has
  const std::string foreign = folder / "foreign.map";  // of root, in a group the user lacks
  for (const auto& [path, group] : {std::pair{theirs, kUsers}, {foreign, gid_t{0}}}) {
    WriteFile(path, "old");
    chown(path.c_str(), 0, group);
    chmod(path.c_str(), 0666);
  }
  const pid_t child = fork();
  if (child == 0) {
    const gid_t groups[] = {kUsers};
    if (setgroups(1, groups) != 0 || setgid(kOtherGroup) != 0 || setuid(kOtherUser) != 0) {
      _exit(3);
    }
    try {
      for (const std::string& path : {theirs, foreign}) {
        TAtomicFileWriter writer(path);
        writer.Write("new");
        writer.Commit();
      }
    } catch (...) {
      _exit(4);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const TFileState keptGroup = StateOf(theirs);
  EXPECT_EQ(keptGroup.Content, "new");
  EXPECT_EQ(keptGroup.Owner, kOtherUser);
  EXPECT_EQ(keptGroup.Group, kUsers);
  EXPECT_EQ(keptGroup.Mode & 07777, 0666u);
  const TFileState ownGroup = StateOf(foreign);
  EXPECT_EQ(ownGroup.Owner, kOtherUser);
  EXPECT_EQ(ownGroup.Group, kOtherGroup);
}

// Makes link name target, replacing what is at link in one step, as a racing program would.
void Relink(const std::string& link, const std::string& target) {
  const std::string fresh = link + ".new";
  ASSERT_EQ(symlink(target.c_str(), fresh.c_str()), 0);
  ASSERT_EQ(rename(fresh.c_str(), link.c_str()), 0);
}

// Runs action once at the writers' step while it lives.
class TStepAction {
 public:
  TStepAction(TWriteStep step, std::function<void()> action) {
    SetWriteStepHook([step, action = std::move(action), done = false](TWriteStep now) mutable {
      if (now != step || done) return;
      done = true;
      action();
    });
  }
  ~TStepAction() { SetWriteStepHook({}); }
  TStepAction(const TStepAction&) = delete;
  TStepAction& operator=(const TStepAction&) = delete;
};

// A link swapped between two steps of a write: the writer goes on with what it looked at.
struct TSwapCase {
  const char* Name;
  TWriteStep Step;
  std::string Written;  // the name given to the writer
  std::string Link;     // the link swapped, its first and its second target
  std::string First;
  std::string Then;
  std::string Receiver;  // the file that gets the new bytes, with its mode kept; empty: none
};

void PrintTo(const TSwapCase& c, std::ostream* out) {
  *out << c.Name;
}

class AtomicFileWriterSwappedLink : public ::testing::TestWithParam<TSwapCase> {};

TEST_P(AtomicFileWriterSwappedLink, WritesOnlyWhatWasLookedAt) {
  const TSwapCase& c = GetParam();
  TTempFolder folder;
  std::filesystem::create_directory(folder / "a");
  std::filesystem::create_directory(folder / "b");
  const std::vector<std::pair<std::string, mode_t>> files = {
      {"first.map", 0600}, {"second.map", 0644}, {"a/out.map", 0600}, {"b/out.map", 0644}};
  for (const auto& [file, mode] : files) {
    WriteFile(folder / file, "old " + file);
    chmod((folder / file).c_str(), mode);
  }
  ASSERT_EQ(symlink(c.First.c_str(), (folder / c.Link).c_str()), 0);
  {
    TStepAction swap(c.Step, [&] { Relink(folder / c.Link, c.Then); });
    TAtomicFileWriter writer(folder / c.Written);
    writer.Write(kPayload);
    writer.Commit();
  }
  for (const auto& [file, mode] : files) {
    const TFileState after = StateOf(folder / file);
    EXPECT_EQ(after.Mode & 07777, mode) << file;
    if (file == c.Receiver) {
      EXPECT_TRUE(after.Content == kPayload) << file;
    } else {
      EXPECT_EQ(after.Content, "old " + file) << file;
    }
  }
  for (const char* place : {"", "a", "b"}) {
    for (const std::string& name : NamesIn(folder / place)) {
      EXPECT_EQ(name.find(".tolvane-"), std::string::npos) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AtomicFileWriterSwappedLink,
    ::testing::Values(TSwapCase{"DeviceForAFileAfterTheLook", TWriteStep::Resolved, "out.map",
                                "out.map", "/dev/null", "second.map", ""},
                      TSwapCase{"FileForAFileAfterTheLook", TWriteStep::Resolved, "out.map",
                                "out.map", "first.map", "second.map", "first.map"},
                      TSwapCase{"FileForAFileBeforeTheReplace", TWriteStep::Replacing, "out.map",
                                "out.map", "first.map", "second.map", "first.map"},
                      TSwapCase{"FolderForAFolderBeforeTheReplace", TWriteStep::Replacing,
                                "dir/out.map", "dir", "a", "b", "a/out.map"}),
    [](const ::testing::TestParamInfo<TSwapCase>& info) { return info.param.Name; });

// A guarded file is refused however the name reaches it when the writer starts, and a file the
// name no longer reaches is no reason to refuse.
TEST(AtomicFileWriter, GuardRefusesTheFileTheNameReachesWhenWritten) {
  TTempFolder folder;
  const std::string input = folder / "in.map";
  const std::string log = folder / "log.txt";
  WriteFile(input, "the only copy");
  ASSERT_EQ(symlink("notes.txt", log.c_str()), 0);
  TWriteGuard guard;
  guard.Add(log, {{input, "the input map"}, {folder / "new.map", "the output map"}});
  {
    TStepAction retarget(TWriteStep::Resolving, [&] { Relink(log, "in.map"); });
    try {
      TAtomicFileWriter writer(log);
      FAIL() << "the input map was not refused";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file \"" + log + "\". It is also the input map");
    }
  }
  EXPECT_EQ(ReadFile(input), "the only copy");
  Relink(log, "new.map");
  EXPECT_THROW(TAtomicFileWriter{log}, EFCreateError);  // the same new file
  Relink(log, "notes.txt");
  TAtomicFileWriter writer(log);
  writer.Write("notes");
  writer.Commit();
  EXPECT_EQ(ReadFile(folder / "notes.txt"), "notes");
}

TEST(IsSameFile, OnlyRegularFilesAndMissingPathsCollide) {
  TTempFolder folder;
  WriteFile(folder / "a.map", "a");
  WriteFile(folder / "b.map", "b");
  std::filesystem::create_hard_link(folder / "a.map", folder / "hard.map");
  symlink("a.map", (folder / "link.map").c_str());
  symlink("new.map", (folder / "dangling.map").c_str());
  std::filesystem::create_directory(folder / "sub");
  mkfifo((folder / "fifo").c_str(), 0600);
  const std::string a = folder / "a.map";
  struct TCase {
    std::string First;
    std::string Second;
    bool Same;
  };
  const TCase cases[] = {
      {a, a, true},
      {a, folder / "sub/../a.map", true},
      {a, folder / "hard.map", true},
      {a, folder / "link.map", true},
      {a, folder / "b.map", false},
      {a, folder / "missing.map", false},
      {folder / "new.map", folder / "sub/../new.map", true},
      {folder / "new.map", folder / "dangling.map", true},
      {folder / "new.map", folder / "other.map", false},
      {folder / "fifo", folder / "fifo", false},
      {"/dev/null", "/dev/null", false},
      {folder / "sub", folder / "sub", false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(IsSameFile(c.First, c.Second), c.Same) << c.First << " " << c.Second;
    EXPECT_EQ(IsSameFile(c.Second, c.First), c.Same) << c.Second << " " << c.First;
  }
}

}  // namespace
}  // namespace tolvane
