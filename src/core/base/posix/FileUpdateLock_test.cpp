// The update lock between processes on POSIX: who waits for whom, for how long, and what a killed
// holder leaves behind.
#include "base/FileUpdateLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::TTempFolder;
using TClock = std::chrono::steady_clock;

// A child process that holds the update lock of name until it is killed; returns once it holds it.
pid_t HolderOf(const std::string& name) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    const TFileUpdateLock lock(name);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  const bool held = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  return held ? child : -1;
}

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// A run that meets another one holding the file waits for it: it gets the file once the other is
// done, even killed, and gives up after kFileUpdateWaitSeconds naming the file.
TEST(FileUpdateLock, WaitsForAnotherProcessAndGivesUpInTime) {
  TTempFolder folder;
  const std::string name = folder / "rules.qnz";
  const std::string beside = folder / "other.qnz";  // the folder is locked: it waits too
  for (const std::string& asked : {name, beside}) {
    const pid_t holder = HolderOf(name);
    ASSERT_GT(holder, 0);
    const TClock::time_point start = TClock::now();
    try {
      const TFileUpdateLock lock(asked);
      ADD_FAILURE() << asked << ": taken while another process held it";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Cannot update \"" + asked +
                                 "\": another run of the program has kept it busy for 5 seconds");
      EXPECT_EQ(e.FileName(), asked);
    }
    EXPECT_GE(SecondsSince(start), kFileUpdateWaitSeconds - 0.1);
    // The holder is killed: nothing of it keeps the next one waiting.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    const TClock::time_point next = TClock::now();
    const TFileUpdateLock lock(asked);
    EXPECT_LT(SecondsSince(next), 1.0);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 0)
      << "the lock leaves no file";
}

// Holds of one process nest: the inner one is granted at once, and the lock goes with the last.
TEST(FileUpdateLock, HoldsOfOneProcessNest) {
  TTempFolder folder;
  const std::string name = folder / "a.map";
  {
    const TFileUpdateLock outer(name);
    const int answer = UpdateFileExclusively(folder / "b.map", [] { return 42; });
    EXPECT_EQ(answer, 42);
    const pid_t child = fork();
    if (child == 0) {
      // Another process: the lock is still held by the parent.
      try {
        const TFileUpdateLock lock(name);
      } catch (const Exception&) {
        _exit(0);
      }
      _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the inner hold let it go";
  }
  const pid_t holder = HolderOf(name);  // free again once the outer hold is gone
  EXPECT_GT(holder, 0);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
}

}  // namespace
}  // namespace tolvane
