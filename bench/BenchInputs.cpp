// Generating benchmark maps and rule lists.
#include "BenchInputs.h"

#include <algorithm>
#include <vector>

#include "base/FileIO.h"
#include "dragonspeak/DsCatalogue.h"

namespace tolvane::bench {

namespace {

// A small fast pseudo-random source (xorshift32); the maps need volume, not quality.
class TRandom {
 public:
  // A zero seed becomes 1, since the three shift-and-xor steps would keep a zero state at zero
  // forever.
  explicit TRandom(std::uint32_t seed) : FState(seed == 0 ? 1 : seed) {}
  std::uint32_t Next() {
    FState ^= FState << 13;
    FState ^= FState >> 17;
    FState ^= FState << 5;
    return FState;
  }
  // A value from 0 to bound - 1.
  std::uint32_t Below(std::uint32_t bound) {
    // Scales the 32-bit draw into the range by a 64-bit multiply and keeping the high word,
    // without a division: Next() = 2^31 with bound 100 gives 50.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * bound) >> 32);
  }

 private:
  std::uint32_t FState;
};

// The size of each write. Layers, line-end files and script text go out in pieces of 1 MiB, so the
// buffered part stays small however large the file is.
constexpr std::size_t kBlock = 1 << 20;

std::uint16_t WordValue(TRandom& random, const TMapShape& shape) {
  // Draws 0 to 99 and compares the draw with the percentage. MatchPercent 90 sends nine draws in
  // ten to the low range, and 100 sends all of them.
  const bool match = random.Below(100) < static_cast<std::uint32_t>(shape.MatchPercent);
  const std::uint32_t below = static_cast<std::uint32_t>(shape.MatchBelow);
  if (match) return static_cast<std::uint16_t>(random.Below(below));
  // Otherwise the value lies from MatchBelow to 65535. With MatchBelow 1000 it is 1000 plus a draw
  // below 64536.
  return static_cast<std::uint16_t>(below + random.Below(65536 - below));
}

// Writes count values of one layer in blocks; wall layers hold bytes, the others 16-bit words.
void WriteLayer(TAtomicFileWriter& file, TRandom& random, const TMapShape& shape, std::size_t bytes,
                bool walls) {
  // The one buffer, reserved once, is refilled for every block.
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
        // Words go out low byte first: 0x1234 is written as 0x34, then 0x12.
        block.push_back(static_cast<std::uint8_t>(value & 0xFF));
        block.push_back(static_cast<std::uint8_t>(value >> 8));
        // A word counts as two bytes. The only caller passes bytes = 2 x Width x Height, which is
        // even, so done lands exactly on bytes.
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
  // Every list in Lists gets its own copy of the same lines, the walls list included.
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
      // Because 7 is odd, v -> 7v + 1 mod 65536 maps the 16-bit values one to one: 0->1, 1->8,
      // 9362->65535. The walls list is reversed instead: 0->255, 255->0.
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
    // The head counts toward size, so done starts at its length and the line ends fill only the
    // rest.
    done = head.size();
  }
  const std::string block(kBlock, '\n');
  // Each pass writes a whole block or the remainder: a size of 2.5 MiB is written as 1, 1 and 0.5
  // MiB. If the head alone reaches size, no line ends are written.
  for (; done < size; done += std::min(kBlock, size - done)) {
    file.Write(block.data(), std::min(kBlock, size - done));
  }
  file.Commit();
}

void WriteBenchMap(const std::string& fileName, const TMapShape& shape) {
  TAtomicFileWriter file(fileName);
  file.Write("MAP V01.40 Furcadia\nname=Tolvane benchmark\nwidth=" + std::to_string(shape.Width) +
             "\nheight=" + std::to_string(shape.Height) + "\nBODY\n");
  // The byte count of each layer. A 1000 x 1000 map has 2,000,000 bytes per layer and ten million
  // in all.
  const std::size_t bytes = 2 * static_cast<std::size_t>(shape.Width) * shape.Height;
  // One generator runs through all five layers in turn, so the layers differ from one another and
  // the same Seed always gives the same file.
  TRandom random(shape.Seed);
  // File order: floors, objects, walls, regions, effects.
  for (bool walls : {false, false, true, false, false}) {
    WriteLayer(file, random, shape, bytes, walls);
  }
  file.Commit();
}

namespace {

// The lines the default dreams' scripts use most, with how often they use them (9,919
// statements in all; these 45 are nine tenths of them).
struct TScriptLine {
  std::uint16_t Category, Number, Weight;
};
constexpr TScriptLine kScriptMix[] = {
    {3, 2, 1414},  {5, 4, 724},   {0, 7, 602},   {1, 200, 581}, {5, 16, 429},   {1, 1013, 394},
    {5, 21, 347},  {0, 50, 294},  {5, 15, 263},  {5, 200, 245}, {5, 12, 233},   {5, 202, 233},
    {5, 1, 223},   {3, 5, 209},   {0, 100, 202}, {5, 22, 180},  {5, 14, 176},   {0, 9, 160},
    {5, 5, 154},   {0, 19, 152},  {0, 3, 140},   {1, 19, 126},  {1, 1002, 125}, {1, 18, 123},
    {1, 17, 121},  {3, 6, 108},   {5, 8, 102},   {0, 2, 102},   {5, 17, 101},   {1, 92, 97},
    {1, 102, 94},  {0, 1, 77},    {0, 71, 75},   {3, 4, 64},    {1, 1000, 64},  {5, 300, 57},
    {1, 1011, 53}, {5, 1000, 51}, {4, 1, 48},    {1, 1014, 44}, {1, 90, 42},    {5, 50, 42},
    {5, 6, 41},    {5, 201, 37},  {5, 2, 37},
};

constexpr std::uint32_t kHighestFloor = 220;
constexpr std::uint32_t kHighestObject = 2400;
constexpr std::uint32_t kHighestEffect = 94;

// One parameter as the editor writes it, after a word of wording.
void AppendParameter(std::string& out, char kind, TRandom& random) {
  // Draws from 0 to highest inclusive, so the limit constants themselves can appear in a script.
  const auto number = [&](std::uint32_t highest) {
    out += std::to_string(random.Below(highest + 1));
  };
  switch (kind) {
    case 'F':
      out += " floor type ";
      number(kHighestFloor);
      break;
    case 'O':
      out += " object type ";
      number(kHighestObject);
      break;
    case 'E':
      out += " effect ";
      number(kHighestEffect);
      break;
    // 'x' opens a coordinate pair and 'y' closes it, so the two together give text such as "
    // (37,120)".
    case 'x':
      out += " (";
      number(100);
      break;
    case 'y':
      out += ",";
      number(200);
      out += ")";
      break;
    case 'v':
      out += " %var";
      number(20);
      break;
    case 's':
      out += " {The furre finds " + std::to_string(random.Below(50)) + " shells}";
      break;
    case 'm':
      out += " ~msg";
      break;
    // Any other kind gets a number from 0 to 30.
    default:
      out += " number ";
      number(30);
  }
}

}  // namespace

void WriteBenchScript(const std::string& fileName, std::size_t size, std::uint32_t seed) {
  TRandom random(seed);
  std::uint32_t total = 0;
  // The sum of the weights. The draw below is taken under this sum, so it always falls within one
  // entry's share.
  for (const TScriptLine& line : kScriptMix) total += line.Weight;
  TAtomicFileWriter file(fileName);
  std::string text = "DSPK V04.00 Furcadia\r\n* A generated script.\r\n";
  std::size_t written = 0;
  // Stops once the written and buffered text reach size. The file therefore runs over size by at
  // most the last statement, its comment line and the footer.
  while (written + text.size() < size) {
    std::uint32_t pick = random.Below(total);
    const TScriptLine* chosen = kScriptMix;
    while (pick >= chosen->Weight) pick -= (chosen++)->Weight;
    const TDsLine* line = FindDsLine(chosen->Category, chosen->Number);
    // About one statement in forty is preceded by a comment line.
    if (random.Below(40) == 0) text += "* a comment on what follows\r\n";
    // Category 0 lines start at the margin, and all other categories are indented by four spaces.
    text += chosen->Category == 0 ? "(" : "    (";
    text += std::to_string(chosen->Category) + ":" + std::to_string(chosen->Number) + ") when";
    // A line that is not in the catalogue is written with no parameters after "when".
    if (line != nullptr) {
      for (const char kind : line->Kinds) AppendParameter(text, kind, random);
    }
    text += ",\r\n";
    // Text is flushed in pieces of at least kBlock bytes, and the rest goes out with the footer.
    if (text.size() >= kBlock) {
      file.Write(text);
      written += text.size();
      text.clear();
    }
  }
  text += "*Endtriggers* 8888 *Endtriggers*\r\n";
  file.Write(text);
  file.Commit();
}

TRuleLists MakeScriptRuleLists() {
  TRuleLists lists;
  const auto shift = [&](TLayerKind kind, std::uint32_t highest) {
    // Each number from 0 to highest becomes that number plus 30000, e.g. object 2400 -> 32400. The
    // walls and regions lists stay empty.
    for (std::uint32_t n = 0; n <= highest; ++n)
      lists[kind].push_back(std::to_string(n) + "->" + std::to_string(n + 30000));
  };
  // Uses the same limits the script draws from, so every floor, object and effect number a bench
  // script names has a rule.
  shift(TLayerKind::Floors, kHighestFloor);
  shift(TLayerKind::Objects, kHighestObject);
  shift(TLayerKind::Effects, kHighestEffect);
  return lists;
}

}  // namespace tolvane::bench
