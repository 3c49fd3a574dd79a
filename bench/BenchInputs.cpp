// Generating benchmark maps and rule lists.
#include "BenchInputs.h"

#include <algorithm>
#include <vector>

#include "base/FileIO.h"

namespace tolvane::bench {

namespace {

// A small fast pseudo-random source (xorshift32); the maps need volume, not quality.
class TRandom {
 public:
  explicit TRandom(std::uint32_t seed) : FState(seed == 0 ? 1 : seed) {}
  std::uint32_t Next() {
    FState ^= FState << 13;
    FState ^= FState >> 17;
    FState ^= FState << 5;
    return FState;
  }
  // A value from 0 to bound - 1.
  std::uint32_t Below(std::uint32_t bound) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * bound) >> 32);
  }

 private:
  std::uint32_t FState;
};

constexpr std::size_t kBlock = 1 << 20;

std::uint16_t WordValue(TRandom& random, const TMapShape& shape) {
  const bool match = random.Below(100) < static_cast<std::uint32_t>(shape.MatchPercent);
  const std::uint32_t below = static_cast<std::uint32_t>(shape.MatchBelow);
  if (match) return static_cast<std::uint16_t>(random.Below(below));
  return static_cast<std::uint16_t>(below + random.Below(65536 - below));
}

// Writes count values of one layer in blocks; wall layers hold bytes, the others 16-bit words.
void WriteLayer(TAtomicFileWriter& file, TRandom& random, const TMapShape& shape, std::size_t bytes,
                bool walls) {
  std::vector<std::uint8_t> block;
  block.reserve(kBlock);
  for (std::size_t done = 0; done < bytes;) {
    block.clear();
    while (block.size() < kBlock && done < bytes) {
      if (walls) {
        block.push_back(static_cast<std::uint8_t>(random.Below(256)));
        done += 1;
      } else {
        const std::uint16_t value = WordValue(random, shape);
        block.push_back(static_cast<std::uint8_t>(value & 0xFF));
        block.push_back(static_cast<std::uint8_t>(value >> 8));
        done += 2;
      }
    }
    file.Write(block.data(), block.size());
  }
}

}  // namespace

TRuleLists MakeRuleLists(int rulesPerLayer) {
  TRuleList list;
  list.reserve(static_cast<std::size_t>(rulesPerLayer));
  for (int i = 0; i < rulesPerLayer; ++i) {
    list.push_back(std::to_string(i) + "->" + std::to_string(i + 1));
  }
  TRuleLists lists;
  for (TRuleList& layer : lists.Lists) layer = list;
  return lists;
}

TRuleLists MakeFullRuleLists() {
  TRuleLists lists;
  for (const TLayerKind kind : kLayerKinds) {
    const bool walls = kind == TLayerKind::Walls;
    const int values = walls ? 256 : 65536;
    TRuleList& list = lists[kind];
    list.reserve(static_cast<std::size_t>(values));
    for (int v = 0; v < values; ++v) {
      const int w = walls ? 255 - v : (v * 7 + 1) % 65536;
      list.push_back(std::to_string(v) + "->" + std::to_string(w));
    }
  }
  return lists;
}

void WriteLineEndsFile(const std::string& fileName, std::size_t size, bool withSection) {
  TAtomicFileWriter file(fileName);
  std::size_t done = 0;
  if (withSection) {
    const std::string head = "QUENZ1\n<Objects>\n";
    file.Write(head);
    done = head.size();
  }
  const std::string block(kBlock, '\n');
  for (; done < size; done += std::min(kBlock, size - done)) {
    file.Write(block.data(), std::min(kBlock, size - done));
  }
  file.Commit();
}

void WriteBenchMap(const std::string& fileName, const TMapShape& shape) {
  TAtomicFileWriter file(fileName);
  file.Write("MAP V01.40 Furcadia\nname=Tolvane benchmark\nwidth=" + std::to_string(shape.Width) +
             "\nheight=" + std::to_string(shape.Height) + "\nBODY\n");
  const std::size_t bytes = 2 * static_cast<std::size_t>(shape.Width) * shape.Height;
  TRandom random(shape.Seed);
  // File order: floors, objects, walls, regions, effects.
  for (bool walls : {false, false, true, false, false}) {
    WriteLayer(file, random, shape, bytes, walls);
  }
  file.Commit();
}

}  // namespace tolvane::bench
