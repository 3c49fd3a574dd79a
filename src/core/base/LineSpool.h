// Lines put aside in order and read back later, in memory while they are few and in a scratch
// file beyond that, so that a job over many files keeps its logs without holding them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ScratchFile.h"

namespace tolvane {

// An ordered list of text lines (UTF-8, any bytes) that only grows. The first lines stay in
// memory; once they pass kMemoryBytes they go to a scratch file, a buffer at a time, so the
// memory it takes stays the same however many lines it holds. Not for threads.
class TLineSpool {
 public:
  static constexpr std::size_t kMemoryBytes = 1 << 20;

  // Appends a line. Fails with EFCreateError where the scratch file cannot be made, and with
  // EWriteError "Stream write error" where it cannot be written.
  void Add(std::string_view line);
  void Add(const std::vector<std::string>& lines);

  std::size_t Count() const { return FCount; }

  // Calls take(line) for every line in order; a line is valid only during its call. Fails
  // with EReadError "Stream read error" where the scratch file cannot be read back.
  void ForEach(const std::function<void(std::string_view)>& take) const;
  std::vector<std::string> Lines() const;
  // Writes every line as a log is written (CR LF after each, the 8-bit code page), replacing the
  // named file whole and leaving an existing file as it was on failure.
  void SaveToFile(const std::string& name) const;

 private:
  void Spill();

  std::string FBuffer;  // the lines not in the scratch file: each its length, then its bytes
  TScratchFile FFile;
  std::size_t FCount = 0;
};

}  // namespace tolvane
