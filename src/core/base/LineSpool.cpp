// The line spool: a buffer of length-prefixed lines, spilled to a scratch file when full.
#include "base/LineSpool.h"

#include <cstdint>
#include <cstring>

#include "base/Exceptions.h"
#include "base/TextFileWriter.h"

namespace tolvane {

namespace {

using TLength = std::uint64_t;

// Calls take for every line of a buffer of length-prefixed lines.
void ForEachInBuffer(std::string_view buffer, const std::function<void(std::string_view)>& take) {
  std::size_t at = 0;
  while (at < buffer.size()) {
    TLength length = 0;
    std::memcpy(&length, buffer.data() + at, sizeof length);
    at += sizeof length;
    take(buffer.substr(at, static_cast<std::size_t>(length)));
    at += static_cast<std::size_t>(length);
  }
}

}  // namespace

void TLineSpool::Add(std::string_view line) {
  const TLength length = line.size();
  FBuffer.append(reinterpret_cast<const char*>(&length), sizeof length);
  FBuffer.append(line);
  ++FCount;
  if (FBuffer.size() >= kMemoryBytes) Spill();
}

void TLineSpool::Add(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) Add(line);
}

void TLineSpool::Spill() {
  if (!FFile) FFile = OpenScratchFile();
  if (std::fseek(FFile.get(), 0, SEEK_END) != 0 ||
      std::fwrite(FBuffer.data(), 1, FBuffer.size(), FFile.get()) != FBuffer.size()) {
    throw EWriteError(kStreamWriteError);
  }
  FBuffer.clear();
}

void TLineSpool::ForEach(const std::function<void(std::string_view)>& take) const {
  if (FFile) {
    // The file holds whole lines only: read back a piece at a time, a line that runs past the
    // piece's end waits for the next.
    if (std::fflush(FFile.get()) != 0 || std::fseek(FFile.get(), 0, SEEK_SET) != 0) {
      throw EReadError(kStreamReadError);
    }
    std::string piece;
    std::vector<char> chunk(kMemoryBytes);
    for (;;) {
      const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), FFile.get());
      if (got == 0) break;
      piece.append(chunk.data(), got);
      std::size_t whole = 0;
      for (;;) {
        TLength length = 0;
        if (piece.size() - whole < sizeof length) break;
        std::memcpy(&length, piece.data() + whole, sizeof length);
        if (piece.size() - whole - sizeof length < length) break;
        whole += sizeof length + static_cast<std::size_t>(length);
      }
      ForEachInBuffer(std::string_view(piece).substr(0, whole), take);
      piece.erase(0, whole);
    }
    if (std::ferror(FFile.get()) != 0 || !piece.empty()) throw EReadError(kStreamReadError);
  }
  ForEachInBuffer(FBuffer, take);
}

std::vector<std::string> TLineSpool::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(FCount);
  ForEach([&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

void TLineSpool::SaveToFile(const std::string& name) const {
  TTextFileWriter writer(name);
  ForEach([&](std::string_view line) { writer.WriteLine(line); });
  writer.Commit();
}

}  // namespace tolvane
