// The update lock's nesting within one process and its message; the system's lock is the
// platform's (posix/FileUpdateLock.cpp, windows/FileUpdateLock.cpp).
#include "base/FileUpdateLock.h"

#include <unordered_map>

#include "base/Exceptions.h"
#include "base/FileIO.h"

namespace tolvane {

namespace {

// A lock this process holds: the system's handle and how many holders share it.
struct THeldLock {
  std::intptr_t Handle = 0;
  int Holders = 0;
};

std::unordered_map<std::string, THeldLock>& HeldLocks() {
  static std::unordered_map<std::string, THeldLock> held;
  return held;
}

}  // namespace

std::string FileBusyMessage(const std::string& name) {
  return "Cannot update \"" + ExpandFileName(name) +
         "\": another run of the program has kept it busy for " +
         std::to_string(kFileUpdateWaitSeconds) + " seconds";
}

TFileUpdateLock::TFileUpdateLock(const std::string& name) {
  std::string key = LockKey(name);
  if (key.empty()) return;
  const auto found = HeldLocks().find(key);
  if (found != HeldLocks().end()) {
    ++found->second.Holders;
  } else {
    const std::intptr_t handle = TakeLock(name, key);
    HeldLocks().emplace(key, THeldLock{handle, 1});
  }
  FKey = std::move(key);
}

TFileUpdateLock::~TFileUpdateLock() {
  if (FKey.empty()) return;
  const auto found = HeldLocks().find(FKey);
  if (found == HeldLocks().end() || --found->second.Holders > 0) return;
  ReleaseLock(found->second.Handle);
  HeldLocks().erase(found);
}

}  // namespace tolvane
