// The temporary file of a replace: without a name until it is complete where the file system
// allows it, so that even a killed run leaves nothing behind; with a name otherwise, then
// removed by SIGINT, SIGTERM, SIGHUP or SIGQUIT if one stops the program, and by a later run
// writing into the same folder if the process was killed outright.
#pragma once

#include <sys/types.h>

#include <string>

namespace tolvane {

// A new file in a folder that takes the place of a target when complete. The file is closed and,
// unless it has taken its target's place, removed when the object is destroyed, on every path.
class TTemporaryFile {
 public:
  TTemporaryFile() = default;
  ~TTemporaryFile();
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  // Removes the leftovers of killed runs from the folder open at handle folder, then creates the
  // file there (the object duplicates the handle and keeps it),
  // open for writing, with mode as a shell redirection gives it
  // (the system applies the umask and the folder's default access control list). Returns 0 or
  // the system's error number.
  int Create(int folder, mode_t mode);
  int Handle() const { return FHandle; }
  // Gives a file without a name its name in the folder (OwnTemporaryPrefix and six letters);
  // nothing for a named one. Returns 0 or the system's error number.
  int GiveName();
  // Closes the file; returns 0 or the system's error number.
  int Close();
  // Renames the named, closed file to entry in its folder, replacing what is there. Returns 0 or
  // the error number.
  int MoveTo(const std::string& entry);

  // For tests of the road taken on a file system that cannot make a file without a name: while
  // set, temporary files are made with a name from the start.
  static void ForceNamed(bool force);

 private:
  int CreateNamed(mode_t mode);
  // A new name in the folder: our prefix and six random letters; tried again where it is taken.
  std::string NewName() const;
  // Takes name as the file's, with its slot for the signal handler.
  void TakeName(const std::string& name);

  int FFolder = -1;
  int FHandle = -1;
  std::string FName;  // the name in the folder; empty while the file has none
  int FCleanupSlot = -1;
};

}  // namespace tolvane
