// Counting the numbers of a map's layers as the file goes by.
#include "workbench/MapInventory.h"

#include <algorithm>

#include "base/FileIO.h"
#include "map/FurcUtils2.h"
#include "map/LayerKind.h"
#include "map/LayerWalk.h"
#include "map/LittleEndian.h"

namespace tolvane {

namespace {

// Bytes read at a time: a piece stays in the processor's cache while it is counted.
constexpr std::size_t kPieceBytes = 1 << 20;

}  // namespace

TMapInventory::TMapInventory() {
  for (const TLayerKind kind : kLayerKinds)
    FPlaces[static_cast<std::size_t>(kind)].assign(LayerValueCount(kind), 0);
}

TMapInventory TMapInventory::OfFile(const std::string& fileName) {
  TFileReader reader(fileName);
  TFurcMapReader map;  // holds the header and the size only
  map.ReadPreamble(reader);
  const TMapBodyLayout layout = map.BodyLayout(reader);

  TMapInventory inventory;
  inventory.FCellColumns = map.Width() / 2;
  inventory.FRows = map.Height();
  // Each piece counted in one reused buffer.
  struct TCountedPieces {
    TMapInventory& Inventory;
    std::vector<std::uint8_t> Room;
    std::uint8_t* Buffer(TLayerKind, std::size_t size) {
      if (Room.size() < size) Room.resize(size);
      return Room.data();
    }
    void Piece(TLayerKind kind, std::uint8_t* bytes, std::size_t size) {
      Inventory.CountPiece(kind, bytes, size);
    }
  } pieces{inventory, {}};
  WalkMapLayers(reader, layout, static_cast<std::size_t>(map.Height()), kPieceBytes, pieces);
  return inventory;
}

void TMapInventory::CountPiece(TLayerKind kind, const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t* places = FPlaces[static_cast<std::size_t>(kind)].data();
  if (kind == TLayerKind::Walls) {
    // Every byte is a wall half.
    for (std::size_t i = 0; i < size; ++i) ++places[bytes[i]];
    return;
  }
  // Two bytes a cell, low byte first; a piece always holds whole cells.
  for (std::size_t i = 0; i + 1 < size; i += 2) ++places[ReadCellWord(bytes + i)];
}

}  // namespace tolvane
