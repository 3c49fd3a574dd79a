// The layers of a map file walked in the order and byte layout the file stores them: the one
// place that knows which layers a file holds, in which order, and how a layer divides into
// pieces of whole cells. The document, the streamed run and the inventory all read through it.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/FileIO.h"
#include "map/FurcUtils2.h"
#include "map/LayerKind.h"

namespace tolvane {

// How many bytes of a layer hold whole cells: two for a 16-bit layer (one cell), a cell
// column's wall halves for the walls (rows NW bytes, then rows NE bytes).
constexpr std::size_t LayerCellUnit(TLayerKind kind, std::size_t rows) {
  return kind == TLayerKind::Walls ? 2 * rows : 2;
}

// Walks the layers of a map file in file order (kFileLayerOrder), reader standing at the first
// layer byte (after ReadPreamble) and layout as BodyLayout gave it for that reader. Each layer
// comes in pieces of whole cells, in the layer's byte order, of about pieceLimit bytes (rounded
// up to whole cells; a pieceLimit of the layer's size or more gives the layer in one piece). A
// layer the file does not hold (the region and effect layers of an older map) comes as pieces of
// zeros, as a run sees it. The visitor gives:
//   std::uint8_t* Buffer(TLayerKind kind, std::size_t size): room for the next piece, size bytes
//     (a whole layer's own storage, or a piece buffer used again and again);
//   void Piece(TLayerKind kind, std::uint8_t* bytes, std::size_t size): the piece, now in that
//     room.
// A layer without cells gives no piece. Leaves reader at the trailer (layout.TrailerBytes after
// the effect layer). Fails as TFileReader::ReadExact does; an exception of the visitor ends the
// walk.
template <class TVisitor>
void WalkMapLayers(TFileReader& reader, const TMapBodyLayout& layout, std::size_t rows,
                   std::size_t pieceLimit, TVisitor& visitor) {
  const std::size_t size = layout.LayerBytes;
  if (size == 0) return;
  for (const TLayerKind kind : kFileLayerOrder) {
    const std::size_t unit = LayerCellUnit(kind, rows);
    // Width x Height with an even Width: whole cell columns of every layer.
    assert(unit > 0 && size % unit == 0);
    const std::size_t step =
        pieceLimit >= size ? size : std::min(size, (pieceLimit + unit - 1) / unit * unit);
    const bool stored = layout.AllLayers || IsAlwaysStored(kind);
    for (std::size_t done = 0; done < size; done += step) {
      const std::size_t count = std::min(step, size - done);
      std::uint8_t* const bytes = visitor.Buffer(kind, count);
      if (stored) {
        reader.ReadExact(bytes, count);
      } else {
        std::memset(bytes, 0, count);
      }
      visitor.Piece(kind, bytes, count);
    }
  }
}

}  // namespace tolvane
