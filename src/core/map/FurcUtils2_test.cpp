// The map document: layout, accessors, loading with its failures, and saving.
#include "map/FurcUtils2.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/DebugOutput.h"
#include "base/Exceptions.h"
#include "testing/MapFileTest.h"
#include "testing/SystemReasons.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

// A map file: header lines, "BODY", then layerCount layers of n = 2 x w x h bytes each, byte i of
// layer L holding (L * 50 + i) mod 256, then trailer.
std::string MapBytes(const std::vector<std::string>& header, int w, int h, int layerCount,
                     const std::string& trailer = "") {
  // Builds header lines, the "BODY" line, then layerCount layers back to back; for w = 3, h = 2
  // each layer is 12 bytes and layer 1 starts with byte 50.
  std::string bytes;
  for (const std::string& line : header) bytes += line + "\n";
  bytes += "BODY\n";
  // Two bytes per cell, and the header's width counts cell columns, so a 3 x 2 header gives 12
  // bytes per layer.
  const int n = 2 * w * h;
  for (int layer = 0; layer < layerCount; ++layer) {
    // The offset of 50 per layer makes each layer's bytes differ, so a layer read from the wrong
    // place shows up; in the floor layer byte i holds i.
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((layer * 50 + i) % 256));
  }
  return bytes + trailer;
}

// Only the magic, width and height lines; MapBytes adds the "BODY" line itself.
std::vector<std::string> Header(int w, int h) {
  return {"MAP V01.40 Furcadia", "width=" + std::to_string(w), "height=" + std::to_string(h)};
}

// Captures the debug lines that a test's loads send.
class MapDocument : public testing::TMapFileTest {
 protected:
  // Keeps the sink it replaces so TearDown can restore it; FDebug then holds the lines of this
  // test's loads only.
  void SetUp() override {
    FPrevious = SetDebugSink([this](std::string_view line) { FDebug.emplace_back(line); });
  }
  // Restoring the previous sink stops later tests from writing into this fixture's FDebug after it
  // is destroyed.
  void TearDown() override { SetDebugSink(FPrevious); }

  std::vector<std::string> FDebug;
  TDebugSink FPrevious;
};

// A new document is 0 x 0, so every coordinate is outside: sets are dropped, gets give 0, and the
// save holds only the "BODY" line.
TEST_F(MapDocument, NewDocumentReadsZeroWritesNothingAndSavesBodyOnly) {
  EXPECT_EQ(FMap.Width(), 0);
  EXPECT_EQ(FMap.Height(), 0);
  FMap.SetFloor(0, 0, 5);
  FMap.SetWall(0, 0, 5);
  EXPECT_EQ(FMap.GetFloor(0, 0), 0);
  EXPECT_EQ(FMap.GetWall(0, 0), 0);
  EXPECT_EQ(SaveAndRead(), "BODY\n");
}

// Header width 3 gives Width 6; the 60 zero bytes are five layers of 2 x 3 x 2 = 12 bytes each.
TEST_F(MapDocument, WorkedExampleWritesCellsAtTheirExactBytes) {
  const std::vector<std::string> header = {"MAP V01.40 Furcadia", "height=2", "width=3"};
  std::string zeroMap;
  for (const std::string& line : header) zeroMap += line + "\n";
  zeroMap += "BODY\n";
  // h is the offset of the first floor byte, just after the "BODY" line.
  const std::size_t h = zeroMap.size();
  zeroMap += std::string(60, '\0');
  ASSERT_EQ(Load(zeroMap), "");
  ASSERT_EQ(FMap.Width(), 6);
  ASSERT_EQ(FMap.Height(), 2);

  // x = 3 is cell column 1, so the offset is 2 x (1 x 2 + 0) = 4; the low byte goes first.
  FMap.SetFloor(3, 0, 0x1234);   // cell column 1, row 0: element 2
  // x = 5 is cell column 2; 2 x (2 x 2 + 1) = 10.
  FMap.SetObject(5, 1, 0xBEEF);  // cell column 2, row 1: element 5
  // x = 2 is wall column 1, which starts at 2 x rows = 4; NW is at 4 + y = 4 and NE at 4 + rows +
  // y = 6.
  FMap.SetWall(2, 0, 0xABCD);    // NW at wall byte 4, NE at byte 6
  FMap.SetRegion(0, 1, 0x0102);  // element 1
  FMap.SetEffect(4, 0, 0xFFFF);  // element 4

  std::string expected = zeroMap;
  // Layers are counted in file order (floors, objects, walls, regions, effects), 12 bytes apart
  // after the header.
  const auto put = [&](std::size_t layer, std::size_t offset, unsigned char value) {
    expected[h + layer * 12 + offset] = static_cast<char>(value);
  };
  put(0, 4, 0x34), put(0, 5, 0x12);
  put(1, 10, 0xEF), put(1, 11, 0xBE);
  put(2, 4, 0xCD), put(2, 6, 0xAB);
  put(3, 2, 0x02), put(3, 3, 0x01);
  put(4, 8, 0xFF), put(4, 9, 0xFF);
  EXPECT_EQ(SaveAndRead(), expected);
  // x = 2 shares cell column 1 with x = 3, so it reads the value set there.
  EXPECT_EQ(FMap.GetFloor(2, 0), 0x1234);
  // An odd x reads the same wall cell column as the even x before it.
  EXPECT_EQ(FMap.GetWall(3, 0), 0xABCD);
}

TEST_F(MapDocument, AccessorsShareACellColumnAndIgnoreOutsideCoordinates) {
  ASSERT_EQ(Load(MapBytes(Header(3, 2), 3, 2, 5)), "");
  // Element 5 of the floor layer: bytes 10 and 11, which hold 10 and 11.
  EXPECT_EQ(FMap.GetFloor(5, 1), 10 + 11 * 256);
  EXPECT_EQ(FMap.GetFloor(4, 1), FMap.GetFloor(5, 1));
  // A copy, so the layer can be compared after the outside sets.
  const std::vector<std::uint8_t> floors = FMap.Floors();
  // x = 6 equals Width and y = 2 equals Height, so both fall just outside, like the negative ones.
  for (auto [x, y] : {std::pair{6, 0}, {0, 2}, {-1, 0}, {0, -1}, {-2, -2}}) {
    EXPECT_EQ(FMap.GetFloor(x, y), 0);
    EXPECT_EQ(FMap.GetWall(x, y), 0);
    FMap.SetFloor(x, y, 7);
    FMap.SetWall(x, y, 7);
  }
  EXPECT_EQ(FMap.Floors(), floors);
  EXPECT_EQ(FMap.Floors().size(), 12u);
  EXPECT_EQ(FMap.Walls().size(), 12u);
}

TEST_F(MapDocument, WallHalvesArePackedLowNwHighNe) {
  // Three layers, so regions and effects come back zero-filled.
  ASSERT_EQ(Load(MapBytes(Header(3, 2), 3, 2, 3)), "");
  FMap.SetWall(2, 1, 0x1234);
  // Wall column 1 starts at byte 4; for y = 1 NW is at 4 + 1 = 5 and NE at 4 + 2 + 1 = 7.
  EXPECT_EQ(FMap.Walls()[5], 0x34);
  EXPECT_EQ(FMap.Walls()[7], 0x12);
  EXPECT_EQ(FMap.GetWall(2, 1), 0x1234);
  EXPECT_EQ(FMap.GetWall(3, 1), 0x1234);
}

TEST_F(MapDocument, ThreeLayerMapGetsZeroRegionsAndEffects) {
  // 40 bytes up to and including the BODY line, then 3 layers of 12 bytes.
  const std::string bytes = MapBytes({"MAP V01.00", "width=3", "height=2", "abcdef"}, 3, 2, 3);
  // The 40 header bytes (11 + 8 + 9 + 7 + 5) plus three 12-byte layers make 76.
  ASSERT_EQ(bytes.size(), 76u);
  ASSERT_EQ(Load(bytes), "");
  // The second debug line pairs the file's size with the byte where the walls end; equal values
  // mean a three-layer map.
  EXPECT_EQ(FDebug, (std::vector<std::string>{"3,2", "76,76"}));
  EXPECT_EQ(FMap.Regions(), std::vector<std::uint8_t>(12, 0));
  EXPECT_EQ(FMap.Effects(), std::vector<std::uint8_t>(12, 0));
  const std::string saved = SaveAndRead();
  // 76 plus two zero layers of 12 bytes.
  EXPECT_EQ(saved.size(), 100u);
  EXPECT_EQ(saved, bytes + std::string(24, '\0'));
}

// One byte past the walls claims more than three layers, but five are not all there, so BodyLayout
// fails.
TEST_F(MapDocument, OneByteAfterTheWallsMeansShortRegions) {
  const std::string bytes =
      MapBytes({"MAP V01.00", "width=3", "height=2", "abcdef"}, 3, 2, 3) + "x";
  EXPECT_EQ(Load(bytes), "Stream read error");
  EXPECT_EQ(FDebug, (std::vector<std::string>{"3,2", "77,76", kExtraDataMessage}));
}

TEST_F(MapDocument, FiveAndSevenLayerMapsComeBackByteForByte) {
  // A 4 x 3 header gives 24 bytes per layer.
  const std::string five = MapBytes(Header(4, 3), 4, 3, 5);
  ASSERT_EQ(Load(five), "");
  EXPECT_EQ(SaveAndRead(), five);
  // Newer maps carry lighting and ambience after the effects: they must survive.
  const std::string seven = MapBytes(Header(4, 3), 4, 3, 7);
  ASSERT_EQ(Load(seven), "");
  // Layers six and seven are kept whole as the trailer: 2 x 24 = 48 bytes.
  EXPECT_EQ(FMap.Trailer().size(), 48u);
  EXPECT_EQ(SaveAndRead(), seven);
}

TEST_F(MapDocument, HeaderTextComesBackByteForByte) {
  // Bytes 0x80 to 0xFF in a header line must survive the 8-bit code page unchanged.
  std::string odd = "name=";
  for (int b = 0x80; b <= 0xFF; ++b) odd.push_back(static_cast<char>(b));
  // The "\r" and empty lines and a second, capitalised "Width" are all kept as they are.
  const std::string bytes =
      MapBytes({"MAP V01.50 Furcadia\r", odd, "width=1", "Width=9", "height=1", "\r", ""}, 1, 1, 5);
  ASSERT_EQ(Load(bytes), "");
  EXPECT_EQ(FMap.Width(), 2);  // the first "width" counts
  EXPECT_EQ(SaveAndRead(), bytes);
}

TEST_F(MapDocument, HeaderLimitIsFiveThousandBytesBeforeTheBodyLineFeed) {
  // Builds a header with exactly before bytes ahead of the BODY line feed: for 5000, 25 bytes of
  // head, 4970 of filler, then the line feed and "BODY".
  const auto header = [](std::size_t before) {
    std::string head = "MAP V01\nwidth=0\nheight=0\n";
    const std::size_t filler = before - head.size() - 4 - 1;  // "BODY" and the filler's LF
    return head + std::string(filler, 'a') + "\nBODY\n";
  };
  // kMaxHeaderBytes is inclusive: 5000 loads and one more fails.
  EXPECT_EQ(Load(header(5000)), "");
  EXPECT_EQ(Load(header(5001)), kBadHeaderMessage);
}

TEST_F(MapDocument, HeaderFailures) {
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Message;
  } cases[] = {
      {"empty file", "", kBadHeaderMessage},
      {"no BODY line", "MAP V01\nwidth=1\nheight=1\n", kBadHeaderMessage},
      {"CR LF lines", "MAP V01\r\nwidth=1\r\nheight=1\r\nBODY\r\n" + std::string(20, '\0'),
       kBadHeaderMessage},
      {"long first line", std::string(6000, 'M'), kBadHeaderMessage},
      {"first line BODY", "BODY\n", kNotAMapMessage},
      {"small letters", "map V01\nBODY\n", kNotAMapMessage},
      {"hyphen for blank", "MAP-V01\nBODY\n", kNotAMapMessage},
      {"short first line", "MAP\nBODY\n", kNotAMapMessage},
      {"width missing", "MAP V01\nheight=1\nBODY\n", "'''' is not a valid integer value"},
      {"blank before =", "MAP V01\nwidth =1\nheight=1\nBODY\n",
       "'''' is not a valid integer value"},
      {"trailing blank", "MAP V01\nwidth=3 \nheight=1\nBODY\n",
       "''3 '' is not a valid integer value"},
      {"bad height", "MAP V01\nwidth=3\nheight=x\nBODY\n", "''x'' is not a valid integer value"},
      {"width before height", "MAP V01\nheight=y\nwidth=x\nBODY\n",
       "''x'' is not a valid integer value"},
      {"negative width", "MAP V01\nwidth=-1\nheight=1\nBODY\n",
       "Invalid map size: width -1, height 1"},
      {"too large", "MAP V01\nwidth=$40000000\nheight=1\nBODY\n",
       "Invalid map size: width 1073741824, height 1"},
      {"huge claim, small file",
       "MAP V01\nwidth=30000\nheight=30000\nBODY\n" + std::string(1000, 'x'), "Stream read error"},
  };
  // Load gives the failure's message, so each case is checked by its text alone.
  for (const auto& c : cases) {
    EXPECT_EQ(Load(c.Bytes), c.Message) << c.Name;
  }
}

TEST_F(MapDocument, NoloadMarksProtectedMaps) {
  const struct {
    const char* Line;
    bool Protected;
  } cases[] = {{"noload=0", false}, {"noload=", false},  {"other=1", false},  {"noload=1", true},
               {"noload=00", true}, {"noload= 0", true}, {"NOLOAD=0\r", true}};
  // Each case is a header line added to a three-layer 2 x 3 map.
  for (const auto& c : cases) {
    FDebug.clear();
    const std::string message = Load(MapBytes({"MAP V01", "width=2", "height=3", c.Line}, 2, 3, 3));
    if (!c.Protected) {
      EXPECT_EQ(message, "") << c.Line;
      continue;
    }
    EXPECT_EQ(message, kEncryptedMessage) << c.Line;
    // A protected map stops after the size line: Width and Height are already set (header width 2
    // gives 4), but no layer is read.
    EXPECT_EQ(FDebug, std::vector<std::string>{"2,3"}) << c.Line;
    EXPECT_EQ(FMap.Width(), 4);
    EXPECT_EQ(FMap.Height(), 3);
    EXPECT_TRUE(FMap.Floors().empty());
  }
  // With a bad width and noload=1 together, the conversion error is raised first, so the width is
  // read before noload is checked.
  try {
    WriteFile(FFolder / "p.map", MapBytes({"MAP V01", "width=z", "height=3", "noload=1"}, 0, 0, 0));
    FMap.LoadFromFile(FFolder / "p.map");
    FAIL();
  } catch (const EFurcMapEncrypted&) {
    FAIL() << "the width's conversion failure comes first";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "''z'' is not a valid integer value");
  }
}

TEST_F(MapDocument, FailedLoadKeepsTheHeaderReadSoFarAndNoSize) {
  ASSERT_EQ(Load(MapBytes(Header(2, 2), 2, 2, 5)), "");
  // The failed load clears the first map's layers and size but keeps the header lines read up to
  // the failure.
  EXPECT_EQ(Load("MAP V01\nname=x\nwidth=q\nBODY\n"), "''q'' is not a valid integer value");
  EXPECT_EQ(FMap.Header().Lines(), (std::vector<std::string>{"MAP V01", "name=x", "width=q"}));
  EXPECT_EQ(FMap.Width(), 0);
  EXPECT_EQ(FMap.Height(), 0);
  EXPECT_TRUE(FMap.Floors().empty());
}

TEST_F(MapDocument, ZeroSizedMapIgnoresItsBodyBytes) {
  // Width 0 means no cells, so the stray bytes are neither read into layers nor kept as a trailer;
  // the save writes the header only.
  ASSERT_EQ(Load(MapBytes({"MAP V01", "width=0", "height=7"}, 0, 7, 0, "stray bytes")), "");
  EXPECT_EQ(FDebug.size(), 3u);
  EXPECT_EQ(FMap.GetFloor(0, 0), 0);
  EXPECT_EQ(SaveAndRead(), "MAP V01\nwidth=0\nheight=7\nBODY\n");
}

TEST_F(MapDocument, SecondLoadLeavesNothingOfTheFirst) {
  // Seven layers leave a trailer that the next load must clear.
  ASSERT_EQ(Load(MapBytes({"MAP V01", "width=4", "height=4", "name=first"}, 4, 4, 7)), "");
  ASSERT_EQ(Load(MapBytes(Header(1, 1), 1, 1, 3)), "");
  EXPECT_EQ(FMap.Header().Lines(), Header(1, 1));
  EXPECT_TRUE(FMap.Trailer().empty());
  EXPECT_EQ(FMap.Floors().size(), 2u);
  // A 1 x 1 header gives 2 bytes per layer; regions are zeros, not the first map's bytes.
  EXPECT_EQ(FMap.Regions(), std::vector<std::uint8_t>(2, 0));
}

TEST_F(MapDocument, MissingInputFailsWithCannotOpen) {
  try {
    FMap.LoadFromFile(FFolder / "nothing.map");
    FAIL();
  } catch (const EFOpenError& e) {
    // The message names the path and adds the system's reason for the missing file.
    EXPECT_EQ(e.Message(), "Cannot open file \"" + (FFolder / "nothing.map") + "\". " +
                               testing::MissingFileReason());
  }
}

TEST_F(MapDocument, FailedSaveLeavesTheExistingFileUntouched) {
  ASSERT_EQ(Load(MapBytes(Header(2, 2), 2, 2, 5)), "");
  // A folder at the target path cannot be replaced by a file.
  std::filesystem::create_directory(FFolder / "folder.map");
  EXPECT_THROW(FMap.SaveToFile(FFolder / "folder.map"), EFCreateError);
  EXPECT_TRUE(std::filesystem::is_directory(FFolder / "folder.map"));
  WriteFile(FFolder / "locked.map", "keep me");
  // Only owner read is left, so the file cannot be written.
  std::filesystem::permissions(FFolder / "locked.map", std::filesystem::perms::owner_read);
  EXPECT_THROW(FMap.SaveToFile(FFolder / "locked.map"), EFCreateError);
  EXPECT_EQ(ReadFile(FFolder / "locked.map"), "keep me");
}

TEST_F(MapDocument, SavingOverTheInputReplacesItWhole) {
  const std::string bytes = MapBytes(Header(2, 2), 2, 2, 3);
  ASSERT_EQ(Load(bytes), "");
  FMap.SaveToFile(FFolder / "in.map");
  // A 2 x 2 three-layer map saves with two zero layers of 8 bytes added, replacing the input in
  // full.
  EXPECT_EQ(ReadFile(FFolder / "in.map"), bytes + std::string(16, '\0'));
}

}  // namespace
}  // namespace tolvane
