// Reading a file in pieces, with its size limit.
#include "base/FilePieceReader.h"

#include "base/Exceptions.h"

namespace tolvane {

TFilePieceReader::TFilePieceReader(const std::string& name, std::uint64_t maxBytes)
    : FReader(name), FMaxBytes(maxBytes), FBuffer(new char[kPieceBytes]) {
  // A size known at open beyond the limit fails before any read; a pipe or device reports 0,
  // passes here, and is caught by Next instead.
  if (FReader.Size() > FMaxBytes) throw TooLarge();
}

std::string_view TFilePieceReader::Next() {
  const std::size_t got = FReader.Read(FBuffer.get(), kPieceBytes);
  // The piece is compared with the room left, so FTotal never exceeds FMaxBytes; e.g. with limit
  // 100000 the second 65536-byte piece finds 34464 left and fails.
  if (got > FMaxBytes - FTotal) throw TooLarge();
  FTotal += got;
  return std::string_view(FBuffer.get(), got);
}

EFOpenError TFilePieceReader::TooLarge() const {
  return EFOpenError(CannotOpenMessage(FReader.Name(), kFileTooLargeError));
}

}  // namespace tolvane
