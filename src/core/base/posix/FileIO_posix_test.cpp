// File access on POSIX: paths, the system's reasons, named pipes, links and modes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

TEST(ExpandFileName, MakesAbsoluteAndResolvesDots) {
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(ExpandFileName("/a/b/../c/./d.map"), "/a/c/d.map");
  EXPECT_EQ(ExpandFileName("x.map"), cwd + "/x.map");
  EXPECT_EQ(ExpandFileName("//a///b"), "/a/b");
  EXPECT_EQ(ExpandFileName("/.."), "/");
}

TEST(SystemReason, DropsTrailingPeriodsAndBlanks) {
  EXPECT_EQ(SystemReason(ENOENT), "No such file or directory");
}

// A named pipe with no writer used to hold the open for ever; now the open returns and refuses
// the pipe, naming it. The read runs in a child process so that a hang fails the test instead of
// stopping it.
TEST(FileReader, NamedPipeWithoutWriterFailsInsteadOfHanging) {
  TTempFolder folder;
  const std::string pipe = folder / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      TFileReader reader(pipe);
      char block[100];
      reader.Read(block, sizeof block);
    } catch (const EFOpenError& e) {
      _exit(e.Message() == "pipes are not read" && e.FileName() == pipe ? 0 : 1);
    } catch (...) {
    }
    _exit(1);
  }
  int status = 0;
  bool ended = false;
  for (int waited = 0; waited < 500 && !ended; ++waited) {
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) usleep(10000);
  }
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "reading the pipe did not return within 5 seconds";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(AtomicFileWriter, WritesThroughALinkToTheFileItNames) {
  TTempFolder folder;
  WriteFile(folder / "real.map", "old");
  std::filesystem::create_symlink(folder / "real.map", folder / "link.map");
  TAtomicFileWriter writer(folder / "link.map");
  writer.Write("new");
  writer.Commit();
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.map"));
  EXPECT_EQ(ReadFile(folder / "real.map"), "new");
}

TEST(AtomicFileWriter, ReplacedFileKeepsItsMode) {
  TTempFolder folder;
  const std::string target = folder / "out.map";
  WriteFile(target, "old");
  chmod(target.c_str(), 0640);
  TAtomicFileWriter writer(target);
  writer.Write("new content");
  writer.Commit();
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace tolvane
