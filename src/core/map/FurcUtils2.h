// The map document: one Furcadia map held in memory as its header lines and its layers, with
// loading, saving and cell access by map coordinate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/StringList.h"
#include "map/LayerKind.h"
#include "map/LittleEndian.h"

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

// How the bytes after a map's header divide into layers. The floor, object and wall layers are
// always there; the region and effect layers only when the file holds more than those three
// (else they are all zero). Bytes after the effect layer (newer map versions) are kept as the
// trailer; a map without cells keeps none.
struct TMapBodyLayout {
  std::size_t LayerBytes = 0;  // Width x Height
  bool AllLayers = false;      // the file holds the region and effect layers
  std::size_t TrailerBytes = 0;
};

// Whole-cell changes of layer bytes in file order: every cell gets change(value) in place of its
// value, in the order of the bytes. A 16-bit layer's bytes hold a cell in each two bytes, low
// byte first (size even). The wall layer's bytes hold whole cell columns, each the NW halves of
// rows bytes followed by the NE halves (size a multiple of 2 x rows); each cell's NW half and
// then its NE half are passed (0 to 255) and the low 8 bits of each answer kept. change is taken
// by value, as the standard algorithms take theirs: a copy of its own lets the loop keep what it
// holds in registers while it writes bytes.
template <class TChange>
void ChangeWordCells(std::uint8_t* bytes, std::size_t size, TChange change) {
  const auto changeCell = [&](std::uint8_t* cell) {
    WriteCellWord(cell, static_cast<std::uint16_t>(change(ReadCellWord(cell))));
  };
  // Two cells a step: their lookups do not wait for each other (a third of a silent run's
  // processor time; bench/README, "What each speed trick buys").
  std::size_t i = 0;
  for (; i + 3 < size; i += 4) {
    changeCell(bytes + i);
    changeCell(bytes + i + 2);
  }
  if (i + 1 < size) changeCell(bytes + i);
}
template <class TChange>
void ChangeWallCells(std::uint8_t* bytes, std::size_t size, std::size_t rows, TChange change) {
  if (rows == 0) return;  // no cells, however many columns
  for (std::size_t k = 0; k + 2 * rows <= size; k += 2 * rows) {
    std::uint8_t* nw = bytes + k;
    std::uint8_t* ne = nw + rows;
    for (std::size_t y = 0; y < rows; ++y) {
      nw[y] = static_cast<std::uint8_t>(change(nw[y]));
      ne[y] = static_cast<std::uint8_t>(change(ne[y]));
    }
  }
}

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
  // What a load does before the layers: clears the document, reads the header from reader
  // (standing at the file's first byte), sets Width and Height from it and checks that the map
  // may be loaded (its size, "noload"). Leaves reader at the first layer byte.
  void ReadPreamble(TFileReader& reader);
  // How the rest of the file, from reader's position after ReadPreamble, divides into layers.
  // Fails with EReadError "Stream read error" when the file is too short for the layers it
  // holds, before anything is read or allocated.
  TMapBodyLayout BodyLayout(const TFileReader& reader) const;
  // The header as SaveToFile writes it: each line in the 8-bit code page and a line feed, then
  // the "BODY" line.
  std::string HeaderBytes() const;

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  const TStringList& Header() const { return FHeader; }

  // The value of a cell of one layer; for walls the wall value of x's cell column: NW half in
  // the low byte, NE half in the high byte.
  template <TLayerKind kKind>
  std::uint16_t Get(std::int32_t x, std::int32_t y) const {
    if constexpr (kKind == TLayerKind::Walls) {
      return GetWall(x, y);
    } else {
      return Get16(this->*Field(kKind), x, y);
    }
  }
  template <TLayerKind kKind>
  void Set(std::int32_t x, std::int32_t y, std::uint16_t value) {
    if constexpr (kKind == TLayerKind::Walls) {
      SetWall(x, y, value);
    } else {
      Set16(this->*Field(kKind), x, y, value);
    }
  }

  std::uint16_t GetFloor(std::int32_t x, std::int32_t y) const {
    return Get<TLayerKind::Floors>(x, y);
  }
  void SetFloor(std::int32_t x, std::int32_t y, std::uint16_t v) {
    Set<TLayerKind::Floors>(x, y, v);
  }
  std::uint16_t GetObject(std::int32_t x, std::int32_t y) const {
    return Get<TLayerKind::Objects>(x, y);
  }
  void SetObject(std::int32_t x, std::int32_t y, std::uint16_t v) {
    Set<TLayerKind::Objects>(x, y, v);
  }
  std::uint16_t GetRegion(std::int32_t x, std::int32_t y) const {
    return Get<TLayerKind::Regions>(x, y);
  }
  void SetRegion(std::int32_t x, std::int32_t y, std::uint16_t v) {
    Set<TLayerKind::Regions>(x, y, v);
  }
  std::uint16_t GetEffect(std::int32_t x, std::int32_t y) const {
    return Get<TLayerKind::Effects>(x, y);
  }
  void SetEffect(std::int32_t x, std::int32_t y, std::uint16_t v) {
    Set<TLayerKind::Effects>(x, y, v);
  }
  std::uint16_t GetWall(std::int32_t x, std::int32_t y) const;
  void SetWall(std::int32_t x, std::int32_t y, std::uint16_t value);

  // The bytes of one layer, and those kept after the effect layer.
  const std::vector<std::uint8_t>& Layer(TLayerKind kind) const { return this->*Field(kind); }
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
    return ReadCellWord(layer.data() + CellOffset(x, y));
  }
  void Set16(std::vector<std::uint8_t>& layer, std::int32_t x, std::int32_t y,
             std::uint16_t value) {
    if (!Inside(x, y)) return;
    WriteCellWord(layer.data() + CellOffset(x, y), value);
  }
  using TLayerField = std::vector<std::uint8_t> TFurcMapReader::*;
  // The field that holds a layer's bytes: the one place that ties each kind to its field.
  static constexpr TLayerField Field(TLayerKind kind) {
    switch (kind) {
      case TLayerKind::Objects:
        return &TFurcMapReader::FObjects;
      case TLayerKind::Floors:
        return &TFurcMapReader::FFloors;
      case TLayerKind::Walls:
        return &TFurcMapReader::FWalls;
      case TLayerKind::Regions:
        return &TFurcMapReader::FRegions;
      case TLayerKind::Effects:
        break;
    }
    return &TFurcMapReader::FEffects;
  }
  void Clear();

  TStringList FHeader;
  // The layers, in file order (kFileLayerOrder); each Width x Height bytes once loaded.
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

}  // namespace tolvane
