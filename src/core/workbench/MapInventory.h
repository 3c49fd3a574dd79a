// The inventory of a map: for each layer, every number that occurs and how many places hold it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "run/RuleLists.h"

namespace tolvane {

// What one map holds. A place is a cell of the floor, object, region and effect layers, and a
// half (NW or NE) of a cell's walls. A map without region and effect layers holds 0 in every
// place of both, as a run sees it. Bytes after the effect layer are no layer and are not counted.
class TMapInventory {
 public:
  // Reads the map file in pieces, so that memory stays the same whatever the map's size; fails
  // as loading the map fails (the same exceptions and messages), and reads nothing after a
  // failure.
  static TMapInventory OfFile(const std::string& fileName);

  // The map's size in cells, as its header gives it.
  std::int32_t CellColumns() const { return FCellColumns; }
  std::int32_t Rows() const { return FRows; }
  // For every number of the layer (0 to 65535, or 0 to 255 for walls), how many places hold it.
  const std::vector<std::uint64_t>& Places(TLayerKind kind) const {
    return FPlaces[static_cast<std::size_t>(kind)];
  }

 private:
  TMapInventory();
  // Counts the cells of a piece of a layer's file bytes.
  void CountPiece(TLayerKind kind, const std::uint8_t* bytes, std::size_t size);

  std::int32_t FCellColumns = 0;
  std::int32_t FRows = 0;
  std::array<std::vector<std::uint64_t>, kLayerCount> FPlaces;
};

}  // namespace tolvane
