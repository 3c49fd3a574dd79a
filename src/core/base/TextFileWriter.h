// Writing a text file line by line, as settings files and logs are written: every line followed
// by CR LF (the last one too), characters in Windows-1252, no byte-order mark.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/FileIO.h"

namespace tolvane {

// A text file being written. Lines are UTF-8; Commit replaces the target atomically. A writer
// destroyed without Commit leaves the target untouched.
class TTextFileWriter {
 public:
  // Fails with EFCreateError "Cannot create file "%s". %s".
  explicit TTextFileWriter(const std::string& name) : FFile(name) {}

  // Appends line, encoded in Windows-1252, and CR LF. Fails with EWriteError.
  void WriteLine(std::string_view line);
  // Appends line and CR LF when line is plain ASCII (no conversion needed).
  void WriteAsciiLine(std::string_view line);
  void Commit() { FFile.Commit(); }

 private:
  TAtomicFileWriter FFile;
  std::string FLine;
};

// Writes lines to the named file as TTextFileWriter does, replacing any file of that name.
void SaveLinesToFile(const std::vector<std::string>& lines, const std::string& name);

}  // namespace tolvane
