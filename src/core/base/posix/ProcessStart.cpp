// The process's start on POSIX: standard streams held on the null device, SIGXFSZ and SIGPIPE
// ignored.
#include "base/ProcessStart.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tolvane {

namespace {

bool gOutputClosed = false;

// Whether handle is closed; if it is, the null device takes its place (the lowest free handle).
bool HoldOnNullDevice(int handle) {
  if (fcntl(handle, F_GETFD) >= 0 || errno != EBADF) return false;
  const int null = open("/dev/null", handle == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (null >= 0 && null != handle) {
    dup2(null, handle);
    close(null);
  }
  return true;
}

}  // namespace

void PrepareProcess() {
  HoldOnNullDevice(STDIN_FILENO);
  gOutputClosed = HoldOnNullDevice(STDOUT_FILENO);
  HoldOnNullDevice(STDERR_FILENO);
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}

bool StandardOutputWasClosed() {
  return gOutputClosed;
}

bool CloseStandardOutput() {
  const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  const bool closed = close(STDOUT_FILENO) == 0;
  HoldOnNullDevice(STDOUT_FILENO);
  return flushed && closed;
}

}  // namespace tolvane
