// The files a job's writes must never replace, checked by every writer against the very file it
// is about to replace, so that a link changed while the job runs cannot turn a write onto them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace tolvane {

// A file a write must not replace, and what a refusal calls it ("the input map").
struct TGuardedFile {
  std::string Name;
  std::string Role;
};

// While it lives, every TAtomicFileWriter of the process given a name that was added here refuses
// to replace a file that is one of that name's guarded files (the same existing regular file, or
// the same new file to be made) with EFCreateError AlsoAnotherFileMessage. Guards nest: the one
// made last is in force until it goes. Not for use from several threads at once.
class TWriteGuard {
 public:
  TWriteGuard();
  ~TWriteGuard();
  TWriteGuard(const TWriteGuard&) = delete;
  TWriteGuard& operator=(const TWriteGuard&) = delete;

  // written (as it will be given to the writer) must not replace any of others, nor any file
  // added for it before (a job over several maps adds its logs once for each map).
  void Add(const std::string& written, std::vector<TGuardedFile> others);

  // The files that a write to written must not replace while a guard is in force; empty
  // otherwise.
  static const std::vector<TGuardedFile>& GuardedFrom(const std::string& written);

 private:
  // Each name written, with the files it must not replace.
  std::unordered_map<std::string, std::vector<TGuardedFile>> FEntries;
  TWriteGuard* FPrevious;
};

// "Cannot create file "%s". It is also %s" for written and the role of the file it would replace.
std::string AlsoAnotherFileMessage(const std::string& written, const std::string& role);

}  // namespace tolvane
