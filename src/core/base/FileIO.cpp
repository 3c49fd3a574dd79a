// The parts of the file layer that every platform shares.
#include "base/FileIO.h"

namespace tolvane {

bool IsSameFile(const std::string& a, const std::string& b) {
  const std::string identity = FileIdentity(a);
  return !identity.empty() && identity == FileIdentity(b);
}

}  // namespace tolvane
