// The process's start on Windows: a missing standard handle is no file number another file can
// take, and there is no file size signal; standard output is flushed at the end.
#include "base/ProcessStart.h"

#include <cstdio>

namespace tolvane {

void PrepareProcess() {}

bool StandardOutputWasClosed() {
  return false;
}

bool CloseStandardOutput() {
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

}  // namespace tolvane
