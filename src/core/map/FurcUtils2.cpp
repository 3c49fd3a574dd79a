// Loading, saving and wall access of the map document.
#include "map/FurcUtils2.h"

#include <cstring>
#include <limits>

#include "base/CodePage.h"
#include "base/DebugOutput.h"
#include "base/IntConvert.h"
#include "map/LayerWalk.h"

namespace tolvane {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Whether a map of w cell columns and h rows has a size the program can hold: both not negative,
// and 2 x w (the map columns) and 2 x w x h (the bytes of a layer) within 32 signed bits.
bool ValidMapSize(std::int32_t w, std::int32_t h) {
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  if (w < 0 || h < 0) return false;
  return 2 * static_cast<std::int64_t>(w) <= kLimit &&
         2 * static_cast<std::int64_t>(w) * h <= kLimit;
}

}  // namespace

void TFurcMapReader::Clear() {
  FHeader.Clear();
  for (TLayerKind kind : kFileLayerOrder) {
    (this->*Field(kind)).clear();
    (this->*Field(kind)).shrink_to_fit();
  }
  FTrailer.clear();
  FTrailer.shrink_to_fit();
  FWidth = 0;
  FHeight = 0;
}

void TFurcMapReader::ReadHeader(TFileReader& reader) {
  // The header never reaches beyond byte offset kMaxHeaderBytes, so one block holds all of it.
  std::string block(kMaxHeaderBytes + 1, '\0');
  const std::uint64_t start = reader.Position();
  block.resize(reader.Read(block.data(), block.size()));
  std::string line;
  bool firstLine = true;
  int count = 0;
  for (std::size_t i = 0; i < block.size(); ++i) {
    const char byte = block[i];
    if (byte != '\n') {
      line.push_back(byte);
    } else {
      if (firstLine && !StartsWith(line, kMapMagic)) throw Exception(kNotAMapMessage);
      firstLine = false;
      if (line == kBodyLine) {
        reader.Seek(start + i + 1);
        return;
      }
      FHeader.Add(AnsiToUtf8(line));
      line.clear();
    }
    if (++count > kMaxHeaderBytes) break;
  }
  throw Exception(kBadHeaderMessage);
}

void TFurcMapReader::ReadPreamble(TFileReader& reader) {
  Clear();
  ReadHeader(reader);
  const std::int32_t w = StrToInt(FHeader.Value("width"));
  const std::int32_t h = StrToInt(FHeader.Value("height"));
  OutputDebugString(std::to_string(w) + "," + std::to_string(h));
  if (!ValidMapSize(w, h)) {
    throw EFurcExcept("Invalid map size: width " + std::to_string(w) + ", height " +
                      std::to_string(h));
  }
  FWidth = 2 * w;
  FHeight = h;
  const std::string noLoad = FHeader.Value("noload");
  if (!noLoad.empty() && noLoad != "0") throw EFurcMapEncrypted(kEncryptedMessage);
}

TMapBodyLayout TFurcMapReader::BodyLayout(const TFileReader& reader) const {
  // Never trust the header's size further than the file reaches: a short file fails before a
  // layer is allocated for what it only claims.
  TMapBodyLayout layout;
  layout.LayerBytes = static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight);
  const std::uint64_t n = layout.LayerBytes;
  const std::uint64_t remaining = reader.Remaining();
  if (remaining < 3 * n) throw reader.ReadError();
  OutputDebugString(std::to_string(reader.Size()) + "," +
                    std::to_string(reader.Position() + 3 * n));
  if (remaining == 3 * n) return layout;
  OutputDebugString(kExtraDataMessage);
  if (remaining < 5 * n) throw reader.ReadError();
  layout.AllLayers = true;
  if (n > 0) layout.TrailerBytes = static_cast<std::size_t>(remaining - 5 * n);
  return layout;
}

void TFurcMapReader::LoadFromFile(const std::string& fileName) {
  Clear();
  TFileReader reader(fileName);
  ReadPreamble(reader);
  const TMapBodyLayout layout = BodyLayout(reader);
  // Each layer in one piece, read straight into its own field.
  struct TWholeLayers {
    TFurcMapReader& Map;
    std::uint8_t* Buffer(TLayerKind kind, std::size_t size) {
      std::vector<std::uint8_t>& layer = Map.*Field(kind);
      layer.resize(size);
      return layer.data();
    }
    void Piece(TLayerKind, std::uint8_t*, std::size_t) {}
  } whole{*this};
  WalkMapLayers(reader, layout, static_cast<std::size_t>(FHeight), layout.LayerBytes, whole);
  FTrailer.resize(layout.TrailerBytes);
  reader.ReadExact(FTrailer.data(), FTrailer.size());
}

std::string TFurcMapReader::HeaderBytes() const {
  std::string header;
  for (const std::string& line : FHeader.Lines()) {
    header.append(Utf8ToAnsi(line)).push_back('\n');
  }
  header.append(kBodyLine).push_back('\n');
  return header;
}

void TFurcMapReader::SaveToFile(const std::string& fileName) const {
  TAtomicFileWriter file(fileName);
  file.Write(HeaderBytes());
  for (TLayerKind kind : kFileLayerOrder) file.Write(Layer(kind).data(), Layer(kind).size());
  file.Write(FTrailer.data(), FTrailer.size());
  file.Commit();
}

std::uint16_t TFurcMapReader::GetWall(std::int32_t x, std::int32_t y) const {
  if (!Inside(x, y)) return 0;
  const std::size_t k = static_cast<std::size_t>(x - x % 2);
  const std::size_t h = static_cast<std::size_t>(FHeight);
  const std::size_t nw = k * h + static_cast<std::size_t>(y);
  return static_cast<std::uint16_t>(FWalls[nw] | (FWalls[nw + h] << 8));
}

void TFurcMapReader::SetWall(std::int32_t x, std::int32_t y, std::uint16_t value) {
  if (!Inside(x, y)) return;
  const std::size_t k = static_cast<std::size_t>(x - x % 2);
  const std::size_t h = static_cast<std::size_t>(FHeight);
  const std::size_t nw = k * h + static_cast<std::size_t>(y);
  FWalls[nw] = static_cast<std::uint8_t>(value & 0xFF);
  FWalls[nw + h] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace tolvane
