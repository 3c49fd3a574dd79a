// POSIX scratch files: tmpfile, which makes them without a name where it can.
#include "base/ScratchFile.h"

#include <cerrno>
#include <cstdlib>

#include "base/Exceptions.h"
#include "base/FileIO.h"

namespace tolvane {

TScratchFile OpenScratchFile() {
  TScratchFile file(std::tmpfile());
  if (!file) {
    const char* folder = std::getenv("TMPDIR");
    throw EFCreateError(CannotCreateMessage(folder != nullptr ? folder : "/tmp", errno));
  }
  return file;
}

}  // namespace tolvane
