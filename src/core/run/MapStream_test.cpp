// The streamed run against the map document: for every kind of map, the same output file and the
// same counts as loading it, running the pass and saving it; the same message for every map that
// does not load, with no output file made or changed.
#include "run/MapStream.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Exceptions.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;
using TCounting = TRenumberPass::TCounting;

// A map file of w cell columns and h rows with layers layers (3, 5 or 7: two more layers of
// trailer) of random values, most of them matched by the rules of Tables().
std::string MapBytes(std::int32_t w, std::int32_t h, int layers, std::uint32_t seed) {
  std::string bytes = "MAP V01.50 Furcadia\nname=stream test\nwidth=" + std::to_string(w) +
                      "\nheight=" + std::to_string(h) + "\nBODY\n";
  const std::size_t n = 2 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  std::uint32_t state = seed * 2654435761u + 1;
  bytes.resize(bytes.size() + layers * n);
  for (std::size_t i = bytes.size() - layers * n; i < bytes.size(); ++i) {
    state ^= state << 13;  // xorshift: cheap enough for maps of megabytes
    state ^= state >> 17;
    state ^= state << 5;
    bytes[i] = static_cast<char>(state % 4 == 0 ? state >> 8 : (state >> 8) % 12);
  }
  return bytes;
}

TRuleTables Tables() {
  TRuleTables tables;
  for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
    tables.Tables[layer] = {{0, 7}, {5, 300}, {3, -1}, {5, 9}, {2571, 40}, {257, 0}, {70000, 1}};
  }
  tables.Tables[4].push_back({0, 2});  // effects: never used, 0 has its rule above
  return tables;
}

class MapStreamTest : public ::testing::Test {
 protected:
  // The output bytes and count lines of the streamed run on bytes.
  std::pair<std::string, TLayerCountLines> Stream(const std::string& bytes, TCounting counting) {
    WriteFile(FFolder / "in.map", bytes);
    TRenumberPass pass(Tables());
    RenumberMapStream(pass, FFolder / "in.map", FFolder / "streamed.map", counting);
    return {ReadFile(FFolder / "streamed.map"), pass.CountLines()};
  }
  // The same from the map document.
  std::pair<std::string, TLayerCountLines> Document(const std::string& bytes) {
    WriteFile(FFolder / "in.map", bytes);
    TRenumberPass pass(Tables());
    TFurcMapReader map;
    map.LoadFromFile(FFolder / "in.map");
    pass.Run(map, nullptr);
    map.SaveToFile(FFolder / "document.map");
    return {ReadFile(FFolder / "document.map"), pass.CountLines()};
  }
  // The message of the document's load and of the streamed run, which must not make the
  // output file.
  std::pair<std::string, std::string> Failures(const std::string& bytes) {
    WriteFile(FFolder / "in.map", bytes);
    std::pair<std::string, std::string> messages;
    try {
      TFurcMapReader().LoadFromFile(FFolder / "in.map");
    } catch (const Exception& e) {
      messages.first = e.Message();
    }
    try {
      TRenumberPass pass(Tables());
      RenumberMapStream(pass, FFolder / "in.map", FFolder / "out.map", TCounting::Counted);
    } catch (const Exception& e) {
      messages.second = e.Message();
    }
    EXPECT_FALSE(std::filesystem::exists(FFolder / "out.map"));
    return messages;
  }

  TTempFolder FFolder;
};

TEST_F(MapStreamTest, GivesTheDocumentsOutputAndCounts) {
  struct TCase {
    std::int32_t W, H;
    int Layers;
  };
  // Small maps in one piece; layers of several pieces with an odd number of cells in the last;
  // a wall cell column pair (2 x 600,000 bytes) larger than a piece; maps without cells.
  const TCase cases[] = {{3, 2, 3},      {3, 2, 5},      {3, 2, 7}, {601, 1001, 3}, {601, 1001, 5},
                         {601, 1001, 7}, {1, 600000, 5}, {0, 5, 7}, {4, 0, 5}};
  std::uint32_t seed = 1;
  for (const TCase& c : cases) {
    const std::string bytes = MapBytes(c.W, c.H, c.Layers, seed++);
    const auto expected = Document(bytes);
    const auto counted = Stream(bytes, TCounting::Counted);
    const std::string where = std::to_string(c.W) + " x " + std::to_string(c.H) + ", " +
                              std::to_string(c.Layers) + " layers";
    ASSERT_EQ(counted.first, expected.first) << where;
    EXPECT_EQ(counted.second, expected.second) << where;
    const auto uncounted = Stream(bytes, TCounting::Uncounted);
    ASSERT_EQ(uncounted.first, expected.first) << where;
    EXPECT_EQ(uncounted.second, TLayerCountLines()) << where;
  }
}

TEST_F(MapStreamTest, MapWithoutCellsDropsTheBytesAfterItsLayersAsTheDocumentDoes) {
  const std::string bytes = "MAP V01.40\nwidth=0\nheight=3\nBODY\nextra bytes";
  EXPECT_EQ(Stream(bytes, TCounting::Counted).first, "MAP V01.40\nwidth=0\nheight=3\nBODY\n");
  EXPECT_EQ(Document(bytes).first, Stream(bytes, TCounting::Counted).first);
}

TEST_F(MapStreamTest, FailsAsTheLoadDoesWithoutMakingTheOutput) {
  const std::string layers(2 * 3 * 2 * 5, '\1');  // five layers of a 3 x 2 map
  const std::string header = "MAP V01.40\nwidth=3\nheight=2\nBODY\n";
  const std::string cases[] = {
      "not a map\nBODY\n" + layers,
      "MAP V01.40\nwidth=3\nheight=2\n" + std::string(6000, 'x'),
      "MAP V01.40\nwidth=-3\nheight=2\nBODY\n" + layers,
      "MAP V01.40\nwidth=3x\nheight=2\nBODY\n" + layers,
      "MAP V01.40\nwidth=3\nheight=2\nnoload=1\nBODY\n" + layers,
      header + layers.substr(0, 35),  // short of three layers
      header + layers.substr(0, 37),  // more than three layers, short of five
  };
  for (const std::string& bytes : cases) {
    const auto messages = Failures(bytes);
    EXPECT_FALSE(messages.first.empty()) << bytes.substr(0, 40);
    EXPECT_EQ(messages.second, messages.first) << bytes.substr(0, 40);
  }
  EXPECT_EQ(Failures(header + layers.substr(0, 37)).second, "Stream read error");
}

TEST_F(MapStreamTest, FailedLoadLeavesAnExistingOutputAsItWas) {
  WriteFile(FFolder / "in.map", "MAP V01.40\nwidth=3\nheight=2\nBODY\nshort");
  WriteFile(FFolder / "out.map", "the old output");
  TRenumberPass pass(Tables());
  EXPECT_THROW(RenumberMapStream(pass, FFolder / "in.map", FFolder / "out.map", TCounting::Counted),
               EReadError);
  EXPECT_EQ(ReadFile(FFolder / "out.map"), "the old output");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder.Path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(MapStreamTest, InputMayBeTheOutput) {
  const std::string bytes = MapBytes(601, 1001, 5, 99);
  const auto expected = Document(bytes);
  WriteFile(FFolder / "same.map", bytes);
  TRenumberPass pass(Tables());
  RenumberMapStream(pass, FFolder / "same.map", FFolder / "same.map", TCounting::Counted);
  EXPECT_EQ(ReadFile(FFolder / "same.map"), expected.first);
}

}  // namespace
}  // namespace tolvane
