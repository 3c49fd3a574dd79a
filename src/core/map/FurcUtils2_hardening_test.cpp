// Hardening of the map document against damaged and hostile files: every truncation of a 3-, 5-
// and 7-layer map, and headers that claim sizes at the edges of 32 bits. A load gives the
// document's own message or the right map, and never takes more memory than the file holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "map/FurcUtils2.h"
#include "testing/MapFileTest.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

const std::string kHeader = "MAP V01.40 Furcadia\nname=sweep\nwidth=3\nheight=2\nnoload=0\nBODY\n";
constexpr std::size_t kLayerBytes = 2 * 3 * 2;

// kHeader and layerCount layers whose bytes include line feeds and the letters of "BODY".
std::string SweepMap(int layerCount) {
  std::string bytes = kHeader;
  const std::string pattern = "BODY\n\r\x00\xFF";
  for (std::size_t i = 0; i < layerCount * kLayerBytes; ++i) {
    bytes.push_back(i % 3 == 0 ? pattern[i % pattern.size()] : static_cast<char>(i));
  }
  return bytes;
}

// The bytes every layer of a loaded document holds, the trailer included.
std::size_t LayerCapacity(const TFurcMapReader& map) {
  std::size_t bytes = 0;
  for (const auto* layer : {&map.Floors(), &map.Objects(), &map.Walls(), &map.Regions(),
                            &map.Effects(), &map.Trailer()}) {
    bytes += layer->capacity();
  }
  return bytes;
}

class MapHardening : public testing::TMapFileTest {};

// The message a map of kHeader and whole layers gives when cut to length, or "" where the cut
// falls where the format allows it to end: after the walls, or anywhere after the effects.
std::string SweepMessage(std::size_t length) {
  if (length < kHeader.size()) return kBadHeaderMessage;
  const std::size_t body = length - kHeader.size();
  if (body < 3 * kLayerBytes) return kStreamReadError;
  if (body > 3 * kLayerBytes && body < 5 * kLayerBytes) return kStreamReadError;
  return "";
}

TEST_F(MapHardening, TruncationSweepOfThreeFiveAndSevenLayerMaps) {
  for (const int layerCount : {3, 5, 7}) {
    const std::string whole = SweepMap(layerCount);
    for (std::size_t length = 0; length <= whole.size(); ++length) {
      const std::string cut = whole.substr(0, length);
      const std::string expected = SweepMessage(length);
      const std::string trace =
          std::to_string(layerCount) + " layers cut at " + std::to_string(length);
      ASSERT_EQ(Load(cut), expected) << trace;
      EXPECT_LE(LayerCapacity(FMap), length) << trace;
      if (!expected.empty()) continue;
      // Three layers come back with two zero layers; anything longer comes back as it was.
      const bool threeLayers = length == kHeader.size() + 3 * kLayerBytes;
      EXPECT_EQ(SaveAndRead(), threeLayers ? cut + std::string(2 * kLayerBytes, '\0') : cut)
          << trace;
      EXPECT_EQ(FMap.GetObject(5, 1), static_cast<std::uint8_t>(cut[kHeader.size() + 22]) |
                                          static_cast<std::uint8_t>(cut[kHeader.size() + 23]) << 8)
          << trace;
    }
  }
}

TEST_F(MapHardening, HostileSizesFailClearlyWithoutTakingMemory) {
  const std::string body(100, 'x');
  const struct {
    const char* Width;
    const char* Height;
    std::string Message;
  } cases[] = {
      {"2147483647", "1", "Invalid map size: width 2147483647, height 1"},
      {"0x7FFFFFFF", "1", "Invalid map size: width 2147483647, height 1"},
      {"$7FFFFFFF", "$7FFFFFFF", "Invalid map size: width 2147483647, height 2147483647"},
      {"1073741824", "0", "Invalid map size: width 1073741824, height 0"},
      {"-2147483648", "1", "Invalid map size: width -2147483648, height 1"},
      {"0xFFFFFFFF", "1", "Invalid map size: width -1, height 1"},
      {"1", "-1", "Invalid map size: width 1, height -1"},
      {"46341", "23171", "Invalid map size: width 46341, height 23171"},
      {"2147483648", "1", "''2147483648'' is not a valid integer value"},
      {"1", "0x100000000", "''0x100000000'' is not a valid integer value"},
      {"-0x7FFFFFFF", "1", "Invalid map size: width -2147483647, height 1"},
      // Sizes that fit but that the file does not hold: nothing beyond the file is taken.
      {"1073741823", "1", kStreamReadError},
      {"46340", "23170", kStreamReadError},
      {"1", "1073741823", kStreamReadError},
  };
  for (const auto& c : cases) {
    const std::string bytes =
        std::string("MAP V01\nwidth=") + c.Width + "\nheight=" + c.Height + "\nBODY\n" + body;
    EXPECT_EQ(Load(bytes), c.Message) << c.Width << " x " << c.Height;
    EXPECT_LE(LayerCapacity(FMap), bytes.size()) << c.Width << " x " << c.Height;
  }
}

TEST_F(MapHardening, EmptyMapsAtTheEdgesOfThirtyTwoBitsLoadWithNoCells) {
  const struct {
    const char* Width;
    const char* Height;
    std::int32_t MapWidth;
    std::int32_t MapHeight;
  } cases[] = {{"0", "2147483647", 0, 2147483647}, {"1073741823", "0", 2147483646, 0}};
  for (const auto& c : cases) {
    const std::string header =
        std::string("MAP V01\nwidth=") + c.Width + "\nheight=" + c.Height + "\nBODY\n";
    ASSERT_EQ(Load(header + "stray"), "") << c.Width;
    EXPECT_EQ(FMap.Width(), c.MapWidth);
    EXPECT_EQ(FMap.Height(), c.MapHeight);
    EXPECT_EQ(FMap.GetFloor(c.MapWidth - 1, c.MapHeight - 1), 0);
    EXPECT_EQ(FMap.GetWall(c.MapWidth - 1, c.MapHeight - 1), 0);
    FMap.SetWall(c.MapWidth - 1, c.MapHeight - 1, 7);
    EXPECT_EQ(LayerCapacity(FMap), 0u);
    EXPECT_EQ(SaveAndRead(), header);
  }
}

TEST_F(MapHardening, LongHeaderLinesStopAtTheLimit) {
  const std::string firstLine5000 = "MAP V" + std::string(4995, 'a');
  const std::string head = "MAP V01\nwidth=0\nheight=0\n";
  // Filler lines that bring the bytes before the line feed of "BODY" to count.
  const auto upTo = [&](std::size_t count) {
    return head + std::string(count - head.size() - 5, 'f') + "\nBODY\n";
  };
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Message;
  } cases[] = {
      {"first line of 5000 bytes, no line feed", firstLine5000, kBadHeaderMessage},
      {"first line of 5000 bytes, then more", firstLine5000 + std::string(3000, 'b'),
       kBadHeaderMessage},
      {"later line of 5000 bytes, no line feed", "MAP V01\n" + std::string(5000, 'w'),
       kBadHeaderMessage},
      {"5000 bytes before the line feed of BODY", upTo(5000), ""},
      {"BODY line feed one byte late", upTo(5001), kBadHeaderMessage},
      {"first line of 4999 bytes, not a map", std::string(4999, 'x') + "\nBODY\n", kNotAMapMessage},
      {"first line of 5001 bytes, not a map", std::string(5001, 'x') + "\nBODY\n",
       kBadHeaderMessage},
      {"header of line feeds only", std::string(6000, '\n'), kNotAMapMessage},
      {"MAP V and line feeds, no BODY", "MAP V\n" + std::string(6000, '\n'), kBadHeaderMessage},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Load(c.Bytes), c.Message) << c.Name;
    std::size_t headerBytes = 0;
    for (const std::string& line : FMap.Header().Lines()) headerBytes += line.size() + 1;
    // Nothing past byte offset 5000 is read: at most 5001 bytes of lines are kept.
    EXPECT_LE(headerBytes, 5001u) << c.Name;
  }
}

}  // namespace
}  // namespace tolvane
