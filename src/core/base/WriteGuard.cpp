// The write guard of the running job.
#include "base/WriteGuard.h"

#include "base/FileIO.h"

namespace tolvane {

namespace {

TWriteGuard* gCurrentGuard = nullptr;

}  // namespace

TWriteGuard::TWriteGuard() : FPrevious(gCurrentGuard) {
  gCurrentGuard = this;
}

TWriteGuard::~TWriteGuard() {
  gCurrentGuard = FPrevious;
}

void TWriteGuard::Add(const std::string& written, std::vector<TGuardedFile> others) {
  FEntries.push_back({written, std::move(others)});
}

const std::vector<TGuardedFile>& TWriteGuard::GuardedFrom(const std::string& written) {
  static const std::vector<TGuardedFile> none;
  if (gCurrentGuard == nullptr) return none;
  for (const TEntry& entry : gCurrentGuard->FEntries) {
    if (entry.Written == written) return entry.Others;
  }
  return none;
}

std::string AlsoAnotherFileMessage(const std::string& written, const std::string& role) {
  return "Cannot create file \"" + ExpandFileName(written) + "\". It is also " + role;
}

}  // namespace tolvane
