// The streamed run: header, layers piece by piece, trailer.
#include "run/MapStream.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/FileIO.h"
#include "map/FurcUtils2.h"

namespace tolvane {

namespace {

// Bytes of a piece: large enough to be written straight to the file without another copy,
// small enough to stay in the processor's cache between reading, renumbering and writing.
constexpr std::size_t kPieceBytes = 1 << 20;

// Carries one layer of size bytes from reader, or a layer of zeros where reader is null (a map
// without region and effect layers), renumbered by kind's rules, to file.
void StreamLayer(TRenumberPass& pass, TRenumberPass::TCounting counting, TLayerKind kind,
                 TFileReader* reader, std::size_t size, std::size_t rows, TAtomicFileWriter& file,
                 std::vector<std::uint8_t>& piece) {
  if (size == 0) return;
  // A piece holds whole cells: two bytes each, or whole cell columns of the wall layer.
  const std::size_t unit = kind == TLayerKind::Walls ? 2 * rows : 2;
  const std::size_t step = std::min(size, (kPieceBytes + unit - 1) / unit * unit);
  piece.resize(step);
  for (std::size_t done = 0; done < size; done += step) {
    const std::size_t count = std::min(step, size - done);
    if (reader != nullptr) {
      reader->ReadExact(piece.data(), count);
    } else {
      std::fill_n(piece.begin(), count, std::uint8_t{0});
    }
    pass.RenumberPiece(kind, piece.data(), count, rows, counting);
    file.Write(piece.data(), count);
  }
}

// Copies size bytes from reader to file unchanged.
void CopyBytes(TFileReader& reader, std::size_t size, TAtomicFileWriter& file,
               std::vector<std::uint8_t>& piece) {
  piece.resize(std::min(size, kPieceBytes));
  for (std::size_t done = 0; done < size; done += piece.size()) {
    const std::size_t count = std::min(piece.size(), size - done);
    reader.ReadExact(piece.data(), count);
    file.Write(piece.data(), count);
  }
}

}  // namespace

void RenumberMapStream(TRenumberPass& pass, const std::string& inputFile,
                       const std::string& outputFile, TRenumberPass::TCounting counting) {
  std::optional<TAtomicFileWriter> file;
  {
    TFileReader reader(inputFile);
    TFurcMapReader map;  // holds the header and the size only
    map.ReadPreamble(reader);
    const TMapBodyLayout layout = map.BodyLayout(reader);

    file.emplace(outputFile);
    file->Write(map.HeaderBytes());
    const std::size_t n = layout.LayerBytes;
    const std::size_t rows = static_cast<std::size_t>(map.Height());
    std::vector<std::uint8_t> piece;
    for (TLayerKind kind : kFileLayerOrder) {
      TFileReader* const from = layout.AllLayers || IsAlwaysStored(kind) ? &reader : nullptr;
      StreamLayer(pass, counting, kind, from, n, rows, *file, piece);
    }
    CopyBytes(reader, layout.TrailerBytes, *file, piece);
  }
  // The input is closed first: a map written in place is replaced by a rename, which some
  // systems (older Windows, Wine) refuse over a file that is still open.
  file->Commit();
}

}  // namespace tolvane
