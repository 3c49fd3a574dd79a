// The update lock on POSIX: flock() on the folder that holds the file, which outlives the file's
// replacement by rename and goes with the process that holds it.
#include "base/FileUpdateLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "base/Exceptions.h"
#include "base/posix/PosixPaths.h"

namespace tolvane {

namespace {

// The folder a write to name lands in, links followed as the writer follows them.
std::string LandingFolder(const std::string& name) {
  std::string path;
  if (FollowLinks(name, path) != 0) path = name;
  return FolderOf(path);
}

}  // namespace

std::string TFileUpdateLock::LockKey(const std::string& name) {
  struct stat info;
  if (stat(LandingFolder(name).c_str(), &info) != 0) return "";
  // With the process: a child made by fork() is another process, whose holds are its own.
  return std::to_string(getpid()) + ":" + std::to_string(info.st_dev) + ":" +
         std::to_string(info.st_ino);
}

std::intptr_t TFileUpdateLock::TakeLock(const std::string& name, const std::string& /*key*/) {
  const int folder = open(LandingFolder(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return -1;
  // flock() has no time limit of its own: it is asked again and again, a little less often
  // each time, until the time is up.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(kFileUpdateWaitSeconds);
  auto pause = std::chrono::milliseconds(1);
  while (flock(folder, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // A file system without locks (some network ones) cannot guard the update: it goes ahead.
    if (errno != EWOULDBLOCK) return folder;
    if (std::chrono::steady_clock::now() >= deadline) {
      close(folder);
      throw Exception(FileBusyMessage(name), name);
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  return folder;
}

void TFileUpdateLock::ReleaseLock(std::intptr_t handle) {
  if (handle >= 0) close(static_cast<int>(handle));
}

}  // namespace tolvane
