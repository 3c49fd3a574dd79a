// Reading a file once from start to end in pieces, for a reader that takes a file in order and
// need not hold it whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/Exceptions.h"
#include "base/FileIO.h"

namespace tolvane {

// A file read in pieces through a buffer of its own, with a limit on the bytes it may hold: a
// device or an endless pipe named for a small file is refused, not read without end. The file is
// closed when the reader is destroyed, on every path.
class TFilePieceReader {
 public:
  // The bytes of one piece at most.
  static constexpr std::size_t kPieceBytes = 64 * 1024;

  // Opens name; fails as TFileReader does, and with EFOpenError giving the system's reason "File
  // too large" when the file's size is beyond maxBytes.
  TFilePieceReader(const std::string& name, std::uint64_t maxBytes);

  // The file's size when it was opened (0 for a pipe or a device).
  std::uint64_t Size() const { return FReader.Size(); }

  // The next piece of the file, valid until the next call; empty at the end. Fails with
  // EReadError on an I/O error and as the constructor does when the file turns out to hold more
  // than maxBytes.
  std::string_view Next();

 private:
  EFOpenError TooLarge() const;

  TFileReader FReader;
  std::uint64_t FMaxBytes;
  std::uint64_t FTotal = 0;
  std::unique_ptr<char[]> FBuffer;
};

}  // namespace tolvane
