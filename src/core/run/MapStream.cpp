// The streamed run: header, layers piece by piece, trailer.
#include "run/MapStream.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/FileIO.h"
#include "map/FurcUtils2.h"
#include "map/LayerWalk.h"

namespace tolvane {

namespace {

// Bytes of a piece: large enough to be written straight to the file without another copy,
// small enough to stay in the processor's cache between reading, renumbering and writing.
constexpr std::size_t kPieceBytes = 1 << 20;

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
    const std::size_t rows = static_cast<std::size_t>(map.Height());
    // Each piece renumbered by its layer's rules and written at once.
    struct TRenumberedPieces {
      TRenumberPass& Pass;
      TRenumberPass::TCounting Counting;
      TAtomicFileWriter& File;
      std::size_t Rows;
      std::vector<std::uint8_t> Room;
      std::uint8_t* Buffer(TLayerKind, std::size_t size) {
        if (Room.size() < size) Room.resize(size);
        return Room.data();
      }
      void Piece(TLayerKind kind, std::uint8_t* bytes, std::size_t size) {
        Pass.RenumberPiece(kind, bytes, size, Rows, Counting);
        File.Write(bytes, size);
      }
    } pieces{pass, counting, *file, rows, {}};
    WalkMapLayers(reader, layout, rows, kPieceBytes, pieces);
    CopyBytes(reader, layout.TrailerBytes, *file, pieces.Room);
  }
  // The input is closed first: a map written in place is replaced by a rename, which some
  // systems (older Windows, Wine) refuse over a file that is still open.
  file->Commit();
}

}  // namespace tolvane
