// The map document: one Furcadia map held in memory as its header lines and its layers, with
// loading, saving and cell access by map coordinate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/StringList.h"

namespace tolvane {

// The common base of the map module's own failures; never raised by itself.
class EFurcExcept : public Exception {
 public:
  using Exception::Exception;
};

// Raised when a map's header marks it as protected ("noload" other than "0" or empty).
class EFurcMapEncrypted : public EFurcExcept {
 public:
  using EFurcExcept::EFurcExcept;
};

// Fixed texts of the map format.
inline constexpr const char* kMapMagic = "MAP V";
inline constexpr const char* kBodyLine = "BODY";
inline constexpr int kMaxHeaderBytes = 5000;
inline constexpr const char* kBadHeaderMessage = "Too much data read, bad header?";
inline constexpr const char* kNotAMapMessage = "Not a recognised Furcadia MAP file";
inline constexpr const char* kEncryptedMessage = "Map appears to be encrypted!";
inline constexpr const char* kExtraDataMessage =
    "Map has extra data! Assuming it has Regions+Effects!";

// A Furcadia map document. Width counts map columns (twice the header's width) and Height rows;
// every layer holds Width x Height bytes after a successful load. Coordinates outside the map
// (negative ones included) read as 0 and are not written. The floor, object, region and effect
// layers hold a 16-bit number per cell (x div 2, y); the wall layer one byte per (x, y), the NW
// half at an even x and the NE half at the odd x after it.
class TFurcMapReader {
 public:
  TFurcMapReader() = default;

  // Replaces the whole document with the map in the named file. On failure the document holds
  // what was read before it and may only be destroyed. The file is closed on every path.
  void LoadFromFile(const std::string& fileName);
  // Writes the document to the named file, replacing it atomically: on failure an existing file
  // is left exactly as it was. The document is not changed.
  void SaveToFile(const std::string& fileName) const;

  // Reads the header lines up to and including the "BODY" line from reader, standing at the
  // file's first byte, into FHeader; leaves reader just after the "BODY" line.
  void ReadHeader(TFileReader& reader);

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  const TStringList& Header() const { return FHeader; }

  std::uint16_t GetFloor(std::int32_t x, std::int32_t y) const { return Get16(FFloors, x, y); }
  void SetFloor(std::int32_t x, std::int32_t y, std::uint16_t value) {
    Set16(FFloors, x, y, value);
  }
  std::uint16_t GetObject(std::int32_t x, std::int32_t y) const { return Get16(FObjects, x, y); }
  void SetObject(std::int32_t x, std::int32_t y, std::uint16_t value) {
    Set16(FObjects, x, y, value);
  }
  std::uint16_t GetRegion(std::int32_t x, std::int32_t y) const { return Get16(FRegions, x, y); }
  void SetRegion(std::int32_t x, std::int32_t y, std::uint16_t value) {
    Set16(FRegions, x, y, value);
  }
  std::uint16_t GetEffect(std::int32_t x, std::int32_t y) const { return Get16(FEffects, x, y); }
  void SetEffect(std::int32_t x, std::int32_t y, std::uint16_t value) {
    Set16(FEffects, x, y, value);
  }
  // The wall value of x's cell column: NW half in the low byte, NE half in the high byte.
  std::uint16_t GetWall(std::int32_t x, std::int32_t y) const;
  void SetWall(std::int32_t x, std::int32_t y, std::uint16_t value);

  // Whole-layer changes for a pass over every cell, without the per-cell bounds test and offset
  // arithmetic of the accessors. Every cell of the layer, met in the order of the map columns
  // x = 0, 2, 4, ... and within each the rows y = 0, 1, ..., gets change(value) in place of its
  // value. ChangeWalls passes each cell's NW half and then its NE half (0 to 255) and keeps the
  // low 8 bits of each answer.
  template <class TChange>
  void ChangeFloors(TChange&& change) {
    ChangeWords(FFloors, change);
  }
  template <class TChange>
  void ChangeObjects(TChange&& change) {
    ChangeWords(FObjects, change);
  }
  template <class TChange>
  void ChangeRegions(TChange&& change) {
    ChangeWords(FRegions, change);
  }
  template <class TChange>
  void ChangeEffects(TChange&& change) {
    ChangeWords(FEffects, change);
  }
  template <class TChange>
  void ChangeWalls(TChange&& change);

  // The bytes of each layer in file order, and those kept after the effect layer.
  const std::vector<std::uint8_t>& Floors() const { return FFloors; }
  const std::vector<std::uint8_t>& Objects() const { return FObjects; }
  const std::vector<std::uint8_t>& Walls() const { return FWalls; }
  const std::vector<std::uint8_t>& Regions() const { return FRegions; }
  const std::vector<std::uint8_t>& Effects() const { return FEffects; }
  const std::vector<std::uint8_t>& Trailer() const { return FTrailer; }

 private:
  bool Inside(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < FWidth && y < FHeight;
  }
  // Byte offset of (x, y) in a 16-bit layer.
  std::size_t CellOffset(std::int32_t x, std::int32_t y) const {
    return 2 * (static_cast<std::size_t>(x / 2) * static_cast<std::size_t>(FHeight) +
                static_cast<std::size_t>(y));
  }
  std::uint16_t Get16(const std::vector<std::uint8_t>& layer, std::int32_t x,
                      std::int32_t y) const {
    if (!Inside(x, y)) return 0;
    const std::size_t i = CellOffset(x, y);
    return static_cast<std::uint16_t>(layer[i] | (layer[i + 1] << 8));
  }
  void Set16(std::vector<std::uint8_t>& layer, std::int32_t x, std::int32_t y,
             std::uint16_t value) {
    if (!Inside(x, y)) return;
    const std::size_t i = CellOffset(x, y);
    layer[i] = static_cast<std::uint8_t>(value & 0xFF);
    layer[i + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  // Cells are stored column after column, each two bytes, low byte first (see CellOffset).
  template <class TChange>
  static void ChangeWords(std::vector<std::uint8_t>& layer, TChange& change) {
    std::uint8_t* const bytes = layer.data();
    const std::size_t size = layer.size();
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      const std::uint16_t value =
          change(static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
      bytes[i] = static_cast<std::uint8_t>(value & 0xFF);
      bytes[i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
  }
  void Clear();
  void ReadLayer(TFileReader& reader, std::vector<std::uint8_t>& layer, std::size_t size);

  TStringList FHeader;
  std::vector<std::uint8_t> FFloors;
  std::vector<std::uint8_t> FObjects;
  std::vector<std::uint8_t> FWalls;
  std::vector<std::uint8_t> FRegions;
  std::vector<std::uint8_t> FEffects;
  // Bytes after the effect layer (the layers of newer map versions), written back unchanged.
  std::vector<std::uint8_t> FTrailer;
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
};

// The NW half of the cell column with even map column k lies in map column k, the NE half in
// k + 1, each column Height bytes (see GetWall).
template <class TChange>
void TFurcMapReader::ChangeWalls(TChange&& change) {
  const std::size_t h = static_cast<std::size_t>(FHeight);
  const std::size_t width = static_cast<std::size_t>(FWidth);
  std::uint8_t* const walls = FWalls.data();
  if (h == 0) return;  // no cells, however many columns
  for (std::size_t k = 0; k + 1 < width; k += 2) {
    std::uint8_t* nw = walls + k * h;
    std::uint8_t* ne = nw + h;
    for (std::size_t y = 0; y < h; ++y) {
      nw[y] = static_cast<std::uint8_t>(change(nw[y]));
      ne[y] = static_cast<std::uint8_t>(change(ne[y]));
    }
  }
}

}  // namespace tolvane
