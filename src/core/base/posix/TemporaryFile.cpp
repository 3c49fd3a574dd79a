// Temporary files through O_TMPFILE, or with a name that says whose they are, which a stopping
// signal or a later run removes.
#include "base/posix/TemporaryFile.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "base/posix/TemporaryNames.h"

namespace tolvane {

namespace {

// The named temporary files that exist now, for the signal handler: fixed slots, since a
// handler may not allocate. A slot's folder and name are written before the slot is marked used.
constexpr int kCleanupSlots = 16;
constexpr std::size_t kMaxEntryName = 256;
int gCleanupFolders[kCleanupSlots];
char gCleanupNames[kCleanupSlots][kMaxEntryName];
volatile std::sig_atomic_t gCleanupUsed[kCleanupSlots];
bool gHandlersInstalled = false;
bool gForceNamed = false;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Removes the named temporary files, then lets the signal stop the program as it would have:
// the handler was reset to the default on entry, and the signal raised again is delivered as
// soon as the handler returns.
extern "C" void RemoveTemporaryFilesAndStop(int signal) {
  for (int slot = 0; slot < kCleanupSlots; ++slot) {
    if (gCleanupUsed[slot]) unlinkat(gCleanupFolders[slot], gCleanupNames[slot], 0);
  }
  raise(signal);
}

// Installs the handler for each stopping signal that still has its default action (a signal
// that is ignored does not stop the program, and a handler of the program's own stays).
void InstallHandlers() {
  if (gHandlersInstalled) return;
  gHandlersInstalled = true;
  for (const int signal : kStopSignals) {
    struct sigaction old;
    if (sigaction(signal, nullptr, &old) != 0) continue;
    if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction action = {};
    action.sa_handler = RemoveTemporaryFilesAndStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

int Register(int folder, const std::string& name) {
  if (name.size() >= kMaxEntryName) return -1;
  InstallHandlers();
  for (int slot = 0; slot < kCleanupSlots; ++slot) {
    if (gCleanupUsed[slot]) continue;
    gCleanupFolders[slot] = folder;
    std::memcpy(gCleanupNames[slot], name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gCleanupUsed[slot] = 1;
    return slot;
  }
  return -1;  // more files at once than slots: this one is not removed by a signal
}

void Unregister(int& slot) {
  if (slot >= 0) gCleanupUsed[slot] = 0;
  slot = -1;
}

// Holds the stopping signals back while a name is made, taken or removed together with its
// slot, so that the handler never removes a file that is not, or no longer, ours.
class TSignalsHeld {
 public:
  TSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kStopSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &FOld);
  }
  ~TSignalsHeld() { pthread_sigmask(SIG_SETMASK, &FOld, nullptr); }
  TSignalsHeld(const TSignalsHeld&) = delete;
  TSignalsHeld& operator=(const TSignalsHeld&) = delete;

 private:
  sigset_t FOld;
};

// Whether O_TMPFILE failed because the file system or the system cannot make such a file.
bool UnnamedUnsupported(int err) {
  return err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

constexpr int kNameTries = 100;

}  // namespace

TTemporaryFile::~TTemporaryFile() {
  if (FHandle >= 0) close(FHandle);
  if (!FName.empty()) {
    TSignalsHeld held;
    unlinkat(FFolder, FName.c_str(), 0);
    Unregister(FCleanupSlot);
  }
  if (FFolder >= 0) close(FFolder);
}

void TTemporaryFile::ForceNamed(bool force) {
  gForceNamed = force;
}

std::string TTemporaryFile::NewName() const {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static unsigned long counter = 0;
  unsigned char random[6] = {};
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    unsigned long mix = ++counter * 2654435761u ^ static_cast<unsigned long>(getpid()) ^
                        static_cast<unsigned long>(time(nullptr));
    for (unsigned char& byte : random) {
      byte = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005u + 1442695040888963407u;
    }
  }
  std::string name = OwnTemporaryPrefix();
  for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
  return name;
}

int TTemporaryFile::Create(int folder, mode_t mode) {
  FFolder = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (FFolder < 0) return errno;
  RemoveLeftoverTemporaryFiles(FFolder);
  if (!gForceNamed) {
    FHandle = openat(FFolder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (FHandle >= 0) return 0;
    if (!UnnamedUnsupported(errno)) return errno;
  }
  return CreateNamed(mode);
}

int TTemporaryFile::CreateNamed(mode_t mode) {
  for (int tries = 0; tries < kNameTries; ++tries) {
    const std::string name = NewName();
    TSignalsHeld held;
    FHandle = openat(FFolder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (FHandle >= 0) {
      TakeName(name);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int TTemporaryFile::GiveName() {
  if (!FName.empty()) return 0;
  const std::string handlePath = "/proc/self/fd/" + std::to_string(FHandle);
  for (int tries = 0; tries < kNameTries; ++tries) {
    const std::string name = NewName();
    TSignalsHeld held;
    int linked = linkat(AT_FDCWD, handlePath.c_str(), FFolder, name.c_str(), AT_SYMLINK_FOLLOW);
    int err = errno;
    if (linked != 0 && err == ENOENT) {
      // No /proc: linking the handle itself needs more rights, but may be allowed.
      linked = linkat(FHandle, "", FFolder, name.c_str(), AT_EMPTY_PATH);
      if (linked != 0 && errno != ENOENT) err = errno;
    }
    if (linked == 0) {
      TakeName(name);
      return 0;
    }
    if (err != EEXIST) return err;
  }
  return EEXIST;
}

int TTemporaryFile::Close() {
  const int handle = FHandle;
  FHandle = -1;
  return close(handle) == 0 ? 0 : errno;
}

void TTemporaryFile::TakeName(const std::string& name) {
  FName = name;
  FCleanupSlot = Register(FFolder, name);
}

int TTemporaryFile::MoveTo(const std::string& entry) {
  TSignalsHeld held;
  if (renameat(FFolder, FName.c_str(), FFolder, entry.c_str()) != 0) return errno;
  // The name is the target's now: the handler must not remove it.
  FName.clear();
  Unregister(FCleanupSlot);
  return 0;
}

}  // namespace tolvane
