// The write guard of the running job.
#include "base/WriteGuard.h"

#include <iterator>

#include "base/FileIO.h"

namespace tolvane {

namespace {

// Top of the chain of guards in force, each linking to the one made before it through FPrevious.
TWriteGuard* gCurrentGuard = nullptr;

}  // namespace

TWriteGuard::TWriteGuard() : FPrevious(gCurrentGuard) {
  gCurrentGuard = this;
}

// Restores the guard made before this one, so guards must end in the reverse order of their
// making.
TWriteGuard::~TWriteGuard() {
  gCurrentGuard = FPrevious;
}

void TWriteGuard::Add(const std::string& written, std::vector<TGuardedFile> others) {
  // A name not added yet gets an empty list here, which then takes others whole instead of copying
  // them.
  std::vector<TGuardedFile>& guarded = FEntries[written];
  if (guarded.empty()) {
    guarded = std::move(others);
    return;
  }
  guarded.insert(guarded.end(), std::make_move_iterator(others.begin()),
                 std::make_move_iterator(others.end()));
}

void TWriteGuard::Keep(std::string identity, TGuardedFile file, std::string except) {
  // emplace leaves an identity already kept as it was kept.
  FKept.emplace(std::move(identity), TKeptFile{std::move(file), std::move(except)});
}

void TWriteGuard::Forget(const std::string& identity) {
  FKept.erase(identity);
}

std::vector<TGuardedFile> TWriteGuard::GuardedFrom(const std::string& written) {
  std::vector<TGuardedFile> guarded;
  std::string identity;  // written's, looked up once and only where files are kept so
  bool identityKnown = false;
  for (const TWriteGuard* guard = gCurrentGuard; guard != nullptr; guard = guard->FPrevious) {
    const auto entry = guard->FEntries.find(written);
    if (entry != guard->FEntries.end()) {
      guarded.insert(guarded.end(), entry->second.begin(), entry->second.end());
    }
    // A guard that keeps nothing by identity costs no FileIdentity call; written's identity is
    // looked up at most once, however many guards there are.
    if (guard->FKept.empty()) continue;
    if (!identityKnown) {
      identity = FileIdentity(written);
      identityKnown = true;
    }
    // An empty identity matches no kept file.
    const auto kept = identity.empty() ? guard->FKept.end() : guard->FKept.find(identity);
    // The one write named as the exception may replace the kept file.
    if (kept != guard->FKept.end() && kept->second.Except != written) {
      guarded.push_back(kept->second.File);
    }
  }
  return guarded;
}

std::string AlsoAnotherFileMessage(const std::string& written, const std::string& role) {
  return "Cannot create file \"" + ExpandFileName(written) + "\". It is also " + role;
}

}  // namespace tolvane
