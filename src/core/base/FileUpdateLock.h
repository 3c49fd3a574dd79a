// Updates of one file by several runs at once, taken one after the other: a run that reads a file
// and writes it back holds the file's update lock from before the read until after the write, so
// that two runs never both write back what they read before the other's write.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace tolvane {

// How long a run waits for another run's update of the same file before it gives up.
inline constexpr int kFileUpdateWaitSeconds = 5;

// "Cannot update "%s": another run of the program has kept it busy for 5 seconds", name made
// absolute.
std::string FileBusyMessage(const std::string& name);

// The right to update one file, held while the object lives. While one holder lives, any other
// run of the program (another process, of any user who can read the file's folder) that asks for
// the same file waits for it, up to kFileUpdateWaitSeconds, then fails with Exception
// FileBusyMessage, naming the file. So two updates that each hold it from before their read until
// after their write both land, or the second fails.
//
// The lock is the system's own, so it goes with its process: a killed run never keeps another one
// waiting, and nothing is left in the user's folders. It is not held on the file itself, since a
// write replaces the file by rename and a lock on the old file would not hold the new one:
// - POSIX: flock() on the folder the file's links lead to; updates of files of one folder wait
//   for each other. A folder the user cannot read is not locked (the update goes ahead unguarded).
// - Windows: a named mutex whose name is made from the file's full path without regard to letter
//   case (an abandoned one, of a killed run, is taken over at once).
// Holds in one process nest: asking again for what this process holds is granted at once, and
// the lock goes with the last holder. Not for use from several threads at once.
class TFileUpdateLock {
 public:
  explicit TFileUpdateLock(const std::string& name);
  ~TFileUpdateLock();
  TFileUpdateLock(const TFileUpdateLock&) = delete;
  TFileUpdateLock& operator=(const TFileUpdateLock&) = delete;

 private:
  // The platform's part. LockKey: what is locked for name, the same text for every name that
  // reaches the same lock; empty where nothing can be locked. TakeLock: takes the lock of key
  // (for name) waiting up to kFileUpdateWaitSeconds; returns its handle, or fails with
  // FileBusyMessage; ReleaseLock gives it back.
  static std::string LockKey(const std::string& name);
  static std::intptr_t TakeLock(const std::string& name, const std::string& key);
  static void ReleaseLock(std::intptr_t handle);

  std::string FKey;  // empty where nothing is held
};

// Runs update, which reads the file name and writes it back, while holding its TFileUpdateLock;
// returns what update returns. Fails with FileBusyMessage, before update runs, when another run
// kept the file busy for too long.
template <class TUpdate>
decltype(auto) UpdateFileExclusively(const std::string& name, TUpdate&& update) {
  const TFileUpdateLock lock(name);
  return std::forward<TUpdate>(update)();
}

}  // namespace tolvane
