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
// the same new file to be made) with EFCreateError AlsoAnotherFileMessage. Files may also be kept
// by their identity (FileIdentity), from every write but one: a job over many files keeps each of
// them so, and a write is then checked against all of them with one look at its own target,
// however many there are. Guards nest: what every guard in force keeps adds up, the one made last
// going first. Not for use from several threads at once.
class TWriteGuard {
 public:
  TWriteGuard();
  ~TWriteGuard();
  TWriteGuard(const TWriteGuard&) = delete;
  TWriteGuard& operator=(const TWriteGuard&) = delete;

  // written (as it will be given to the writer) must not replace any of others, nor any file
  // added for it before (a job over several maps adds its logs once for each map).
  void Add(const std::string& written, std::vector<TGuardedFile> others);

  // No write but one given the name except may replace file, whose FileIdentity is identity (not
  // empty), as long as it has that identity. An identity kept already stays as it was kept.
  void Keep(std::string identity, TGuardedFile file, std::string except);
  // Ends the keeping of identity: the file was replaced, and its identity may come back on
  // another.
  void Forget(const std::string& identity);

  // The files that a write to written must not replace while guards are in force (those added
  // for written, and the kept file whose identity written reaches now, if any); empty otherwise.
  static std::vector<TGuardedFile> GuardedFrom(const std::string& written);

 private:
  // A file kept by its identity, and the name of the one write that may replace it.
  struct TKeptFile {
    TGuardedFile File;
    std::string Except;
  };

  // Each name written, with the files it must not replace.
  std::unordered_map<std::string, std::vector<TGuardedFile>> FEntries;
  // The files kept by their identity.
  std::unordered_map<std::string, TKeptFile> FKept;
  TWriteGuard* FPrevious;
};

// "Cannot create file "%s". It is also %s" for written and the role of the file it would replace.
std::string AlsoAnotherFileMessage(const std::string& written, const std::string& role);

}  // namespace tolvane
