// The write guard of the running job.
#include "base/WriteGuard.h"

#include <iterator>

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
  std::vector<TGuardedFile>& guarded = FEntries[written];
  if (guarded.empty()) {
    guarded = std::move(others);
    return;
  }
  guarded.insert(guarded.end(), std::make_move_iterator(others.begin()),
                 std::make_move_iterator(others.end()));
}

const std::vector<TGuardedFile>& TWriteGuard::GuardedFrom(const std::string& written) {
  static const std::vector<TGuardedFile> none;
  if (gCurrentGuard == nullptr) return none;
  const auto entry = gCurrentGuard->FEntries.find(written);
  return entry == gCurrentGuard->FEntries.end() ? none : entry->second;
}

std::string AlsoAnotherFileMessage(const std::string& written, const std::string& role) {
  return "Cannot create file \"" + ExpandFileName(written) + "\". It is also " + role;
}

}  // namespace tolvane
