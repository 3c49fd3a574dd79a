// The per-cell pass against a plain model: walk each layer's table from the top for every cell in
// pass order. With and without a detailed log the pass takes different roads; both must give the
// model's map and counts, and the logged road the model's detailed lines.
#include "run/RenumberPass.h"

#include <gtest/gtest.h>

#include <random>

#include "base/StringList.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::TTempFolder;
using testing::WriteFile;
using TLines = std::vector<std::string>;

// A random map of 5 cell columns and 7 rows whose values come from a small set, so that rules
// match often; loaded into a fresh document on every call.
class TRandomMap {
 public:
  explicit TRandomMap(std::uint32_t seed) {
    std::mt19937 random(seed);
    const std::uint16_t words[] = {0, 1, 5, 7, 9, 12, 255, 256, 300, 65535};
    const std::uint8_t bytes[] = {0, 1, 5, 7, 9, 12, 44, 255};
    FBytes = "MAP V01.40 Furcadia\nwidth=5\nheight=7\nBODY\n";
    for (int layer = 0; layer < 5; ++layer) {
      for (int i = 0; i < 35; ++i) {
        if (layer == 2) {  // walls: one byte per map column and row
          FBytes.push_back(static_cast<char>(bytes[random() % 8]));
          FBytes.push_back(static_cast<char>(bytes[random() % 8]));
        } else {
          const std::uint16_t value = words[random() % 10];
          FBytes.push_back(static_cast<char>(value & 0xFF));
          FBytes.push_back(static_cast<char>(value >> 8));
        }
      }
    }
  }
  TFurcMapReader Load(const TTempFolder& folder) const {
    WriteFile(folder / "random.map", FBytes);
    TFurcMapReader map;
    map.LoadFromFile(folder / "random.map");
    return map;
  }

 private:
  std::string FBytes;
};

TRuleTables RandomTables(std::uint32_t seed) {
  std::mt19937 random(seed);
  const std::int32_t olds[] = {-1, 0, 1, 5, 7, 9, 12, 255, 256, 261, 300, 65535, 65536};
  const std::int32_t news[] = {-1, 0, 5, 7, 9, 40, 300, 65536, 70000, -2147483647 - 1};
  TRuleTables tables;
  for (TRenumberRules& table : tables.Tables) {
    const int count = static_cast<int>(random() % 7);
    for (int i = 0; i < count; ++i) table.push_back({olds[random() % 13], news[random() % 10]});
  }
  return tables;
}

// The model's result.
struct TModel {
  TLines Details;
  std::array<TStringList, kLayerCount> Counts;
};

const TRenumberRule* FirstMatch(const TRenumberRules& rules, std::int64_t value) {
  for (const TRenumberRule& rule : rules) {
    if (rule.OldNumber == value) return &rule;
  }
  return nullptr;
}

// Applies tables to map cell by cell, as the run is described: value read once, table walked from
// the top, low bits written, count key and detailed line with the whole NewNumber.
TModel RunModel(TFurcMapReader& map, const TRuleTables& tables) {
  TModel model;
  const auto apply = [&](TLayerKind kind, const char* prefix, const char* separator,
                         std::int64_t value, int x, int y) -> const TRenumberRule* {
    const TRenumberRule* rule = FirstMatch(tables[kind], value);
    if (rule == nullptr) return nullptr;
    const std::string key = std::to_string(value) + "->" + std::to_string(rule->NewNumber);
    TStringList& counts = model.Counts[static_cast<std::size_t>(kind)];
    const std::string count = counts.Value(key);
    counts.SetValue(key, std::to_string((count.empty() ? 0 : std::stoi(count)) + 1));
    model.Details.push_back(prefix + key + separator + std::to_string(x) + "," + std::to_string(y));
    return rule;
  };
  using K = TLayerKind;
  for (int x = 0; x < map.Width(); x += 2) {
    for (int y = 0; y < map.Height(); ++y) {
      if (auto r = apply(K::Objects, "Object: ", " at ", map.GetObject(x, y), x, y)) {
        map.SetObject(x, y, static_cast<std::uint16_t>(r->NewNumber));
      }
      if (auto r = apply(K::Floors, "Floor: ", " @ ", map.GetFloor(x, y), x, y)) {
        map.SetFloor(x, y, static_cast<std::uint16_t>(r->NewNumber));
      }
      const std::uint16_t wall = map.GetWall(x, y);
      if (auto r = apply(K::Walls, "Wall NW: ", " @ ", wall & 0xFF, x, y)) {
        map.SetWall(
            x, y, static_cast<std::uint16_t>((map.GetWall(x, y) & 0xFF00) | (r->NewNumber & 0xFF)));
      }
      if (auto r = apply(K::Walls, "Wall NE: ", " @ ", wall >> 8, x, y)) {
        map.SetWall(x, y,
                    static_cast<std::uint16_t>((map.GetWall(x, y) & 0x00FF) |
                                               ((r->NewNumber & 0xFF) << 8)));
      }
      if (auto r = apply(K::Regions, "Region: ", " @ ", map.GetRegion(x, y), x, y)) {
        map.SetRegion(x, y, static_cast<std::uint16_t>(r->NewNumber));
      }
      if (auto r = apply(K::Effects, "Effect: ", " @ ", map.GetEffect(x, y), x, y)) {
        map.SetEffect(x, y, static_cast<std::uint16_t>(r->NewNumber));
      }
    }
  }
  return model;
}

void ExpectSameLayers(const TFurcMapReader& actual, const TFurcMapReader& expected) {
  EXPECT_EQ(actual.Floors(), expected.Floors());
  EXPECT_EQ(actual.Objects(), expected.Objects());
  EXPECT_EQ(actual.Walls(), expected.Walls());
  EXPECT_EQ(actual.Regions(), expected.Regions());
  EXPECT_EQ(actual.Effects(), expected.Effects());
}

TEST(RenumberPass, WithAndWithoutDetailedLogEqualsTheModel) {
  TTempFolder folder;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TRandomMap random(seed);
    const TRuleTables tables = RandomTables(seed);
    TFurcMapReader expected = random.Load(folder);
    const TModel model = RunModel(expected, tables);

    TFurcMapReader logged = random.Load(folder);
    TRenumberPass loggedPass(tables);
    TDetailedLog log;
    loggedPass.Run(logged, &log);
    ExpectSameLayers(logged, expected);
    const TLines lines = log.Lines();
    EXPECT_EQ(TLines(lines.begin() + 2, lines.end()), model.Details);

    TFurcMapReader plain = random.Load(folder);
    TRenumberPass plainPass(tables);
    plainPass.Run(plain, nullptr);
    ExpectSameLayers(plain, expected);

    for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
      EXPECT_EQ(loggedPass.CountLines()[layer], model.Counts[layer].Lines()) << "layer " << layer;
      EXPECT_EQ(plainPass.CountLines()[layer], model.Counts[layer].Lines()) << "layer " << layer;
    }
  }
}

}  // namespace
}  // namespace tolvane
