// The layer walk: every layer in file order, in pieces of whole cells, absent layers as zeros.
#include "map/LayerWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/TempFolder.h"

namespace tolvane {
namespace {

struct TWalkCase {
  const char* Name;
  int CellColumns;
  int Rows;
  bool AllLayers;
  std::size_t PieceLimit;
};

// Each layer's bytes as the walk gave them, and every piece's size.
struct TRecordedWalk {
  std::vector<std::uint8_t> Room;
  std::vector<TLayerKind> Order;
  std::vector<std::vector<std::uint8_t>> Layers;
  std::vector<std::size_t> PieceSizes;
  std::vector<TLayerKind> PieceKinds;
  std::uint8_t* Buffer(TLayerKind, std::size_t size) {
    Room.assign(size, 0xEE);  // a stale byte would show where the walk left room unfilled
    return Room.data();
  }
  void Piece(TLayerKind kind, std::uint8_t* bytes, std::size_t size) {
    if (Order.empty() || Order.back() != kind) {
      Order.push_back(kind);
      Layers.emplace_back();
    }
    Layers.back().insert(Layers.back().end(), bytes, bytes + size);
    PieceSizes.push_back(size);
    PieceKinds.push_back(kind);
  }
};

class LayerWalk : public ::testing::TestWithParam<TWalkCase> {};

TEST_P(LayerWalk, GivesEachLayerInFileOrderInWholeCells) {
  const TWalkCase& c = GetParam();
  const std::size_t layerBytes = 2 * static_cast<std::size_t>(c.CellColumns) * c.Rows;
  // Layer i (in file order) holds bytes i*50 + position, so that each byte tells its place.
  std::string body;
  const int stored = c.AllLayers ? 5 : 3;
  for (int layer = 0; layer < stored; ++layer) {
    for (std::size_t i = 0; i < layerBytes; ++i) body += static_cast<char>(layer * 50 + i % 50);
  }
  const std::string trailer = c.AllLayers ? "TRAILER" : "";
  testing::TTempFolder folder;
  const std::string name = folder / "in.map";
  testing::WriteFile(name, "MAP V1.0\nwidth=" + std::to_string(c.CellColumns) +
                               "\nheight=" + std::to_string(c.Rows) + "\nBODY\n" + body + trailer);

  TFileReader reader(name);
  TFurcMapReader map;
  map.ReadPreamble(reader);
  const TMapBodyLayout layout = map.BodyLayout(reader);
  TRecordedWalk walk;
  WalkMapLayers(reader, layout, static_cast<std::size_t>(c.Rows), c.PieceLimit, walk);

  if (layerBytes == 0) {
    EXPECT_TRUE(walk.Order.empty());
    return;
  }
  ASSERT_EQ(walk.Order, std::vector<TLayerKind>(kFileLayerOrder.begin(), kFileLayerOrder.end()));
  for (int layer = 0; layer < 5; ++layer) {
    std::vector<std::uint8_t> expected(layerBytes, 0);
    if (layer < stored) {
      for (std::size_t i = 0; i < layerBytes; ++i)
        expected[i] = static_cast<std::uint8_t>(layer * 50 + i % 50);
    }
    EXPECT_EQ(walk.Layers[layer], expected) << LayerWord(kFileLayerOrder[layer]);
  }
  for (std::size_t i = 0; i < walk.PieceSizes.size(); ++i) {
    EXPECT_EQ(walk.PieceSizes[i] % LayerCellUnit(walk.PieceKinds[i], c.Rows), 0u);
  }
  // The reader stands at the trailer.
  std::string rest(trailer.size() + 1, '\0');
  rest.resize(reader.Read(rest.data(), rest.size()));
  EXPECT_EQ(rest, trailer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerWalk,
    ::testing::Values(TWalkCase{"WholeLayersFiveStored", 3, 4, true, 1 << 20},
                      TWalkCase{"WholeLayersThreeStored", 3, 4, false, 1 << 20},
                      TWalkCase{"OneCellAPiece", 3, 4, true, 1},
                      TWalkCase{"PiecesRoundedUpToWholeWallColumns", 5, 3, false, 7},
                      TWalkCase{"NoCells", 0, 4, false, 16}),
    [](const ::testing::TestParamInfo<TWalkCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace tolvane
