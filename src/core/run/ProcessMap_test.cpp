// Whole processing runs on small maps in a temporary folder: renumbering, counts, both logs,
// the results, and what every failure leaves behind.
#include "run/ProcessMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/Exceptions.h"
#include "map/FurcUtils2.h"
#include "run/DetailedLog.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;
using TLines = std::vector<std::string>;

// A map of W cell columns and H rows built in memory, every layer zero until set.
class TTestMap {
 public:
  TTestMap(int w, int h)
      : FW(w),
        FH(h),
        FWords(4, std::vector<std::uint16_t>(static_cast<std::size_t>(w * h))),
        FWalls(static_cast<std::size_t>(2 * w * h)) {}

  // Sets a 16-bit layer (not walls) at map coordinate (x, y).
  void Set(TLayerKind kind, int x, int y, std::uint16_t value) {
    // Layers are stored column by column, one column per two map x values, so odd x lands on the
    // same cell as x - 1. For example, on a 2 by 2 map the point (2, 1) goes to entry 2 / 2 * 2 +
    // 1 = 3.
    FWords[WordIndex(kind)][static_cast<std::size_t>(x / 2 * FH + y)] = value;
  }
  // Sets both wall halves of the cell at map coordinate (x, y).
  void SetWall(int x, int y, std::uint8_t nw, std::uint8_t ne) {
    // Walls sit in a byte grid of 2W columns by H rows, with the NW half in even column k and the
    // NE half in column k + 1. For example, with H = 2, SetWall(2, 1, ...) writes NW at 2 * 2 + 1
    // = 5 and NE at 3 * 2 + 1 = 7.
    const int k = x - x % 2;
    FWalls[static_cast<std::size_t>(k * FH + y)] = nw;
    FWalls[static_cast<std::size_t>((k + 1) * FH + y)] = ne;
  }

  // The file: header, then floors, objects, walls, regions, effects.
  std::string Bytes() const {
    // The header gives W and H as passed to the constructor. The body follows in file order,
    // floors before objects, which differs from the order of the WordIndex slots and from rule
    // order.
    std::string bytes = "MAP V01.40 Furcadia\nwidth=" + std::to_string(FW) +
                        "\nheight=" + std::to_string(FH) + "\nBODY\n";
    for (TLayerKind kind : {TLayerKind::Floors, TLayerKind::Objects}) AppendWords(bytes, kind);
    bytes.append(FWalls.begin(), FWalls.end());
    for (TLayerKind kind : {TLayerKind::Regions, TLayerKind::Effects}) AppendWords(bytes, kind);
    return bytes;
  }

 private:
  // Only the four 16-bit layers have slots here, because walls live in their own byte vector.
  // Effects, and any kind not listed, go to slot 3.
  static std::size_t WordIndex(TLayerKind kind) {
    switch (kind) {
      case TLayerKind::Objects:
        return 0;
      case TLayerKind::Floors:
        return 1;
      case TLayerKind::Regions:
        return 2;
      default:
        return 3;
    }
  }
  // Each value is written little-endian, low byte first. For example, 300 becomes the bytes 44 and
  // 1.
  void AppendWords(std::string& bytes, TLayerKind kind) const {
    for (std::uint16_t value : FWords[WordIndex(kind)]) {
      bytes.push_back(static_cast<char>(value & 0xFF));
      bytes.push_back(static_cast<char>(value >> 8));
    }
  }

  int FW;
  int FH;
  std::vector<std::vector<std::uint16_t>> FWords;
  std::vector<std::uint8_t> FWalls;
};

// Reads a cell back through the reader's getter for its layer. For walls the value is NW + 256 x
// NE, the same form TCellCase::Before uses. The final return covers values outside the five named
// kinds.
std::uint16_t CellValue(const TFurcMapReader& map, TLayerKind kind, int x, int y) {
  switch (kind) {
    case TLayerKind::Objects:
      return map.GetObject(x, y);
    case TLayerKind::Floors:
      return map.GetFloor(x, y);
    case TLayerKind::Walls:
      return map.GetWall(x, y);
    case TLayerKind::Regions:
      return map.GetRegion(x, y);
    case TLayerKind::Effects:
      return map.GetEffect(x, y);
  }
  return 0;
}

// The count lines of one section of a summary.
TLines Section(const TLines& summary, const std::string& title) {
  // Returns the lines between the title and the next empty line. For example, {"==Objects==",
  // "5->7=1", ""} gives {"5->7=1"}. A missing title gives a one-line marker, so a test expecting
  // no counts fails visibly instead of matching an empty list.
  auto it = std::find(summary.begin(), summary.end(), title);
  if (it == summary.end()) return {"(no section " + title + ")"};
  ++it;
  return TLines(it, std::find(it, summary.end(), std::string()));
}

// What a run's results would show: the detailed lines after the two first and the summary.
struct TShown {
  TLines Details;
  TLines Summary;
};

TShown Shown(const TRunResult& results) {
  // The two lines skipped are the title and the blank line that open every detailed log file saved
  // in these tests.
  const TLines lines = results.DetailedLog.Lines();
  return {TLines(lines.begin() + 2, lines.end()), results.Summary};
}

// A whole run as its callers make it: the run, then the logs it names saved.
TShown RunAndSave(const TRuleLists& lists, const TRunRequest& request,
                  TShownResults shown = TShownResults::SummaryAndDetailedLog) {
  // The run comes first and the saves second, and any exception from either reaches the test. The
  // failure tests rely on this to check which files exist afterwards.
  const TRunResult results = ProcessMap(lists, request, shown);
  SaveLogs(results, request);
  return Shown(results);
}

// One cell of a 1 x 1 map through one layer's rules.
struct TCellCase {
  const char* Name;
  TLayerKind Layer;
  TLines Rules;
  std::uint16_t Before;  // for walls: NW + 256 x NE
  std::uint16_t After;
  TLines Details;
  TLines Counts;
};

// Indexes the titles by the enum's numeric value. This only works while TLayerKind numbers its
// kinds in this order, objects first, which is the order the summary prints its sections in.
const char* SectionTitle(TLayerKind kind) {
  static const char* const kTitles[] = {
      "==Objects==", "==Floors==", "==Walls==", "==Regions==", "==Effects=="};
  return kTitles[static_cast<int>(kind)];
}

class ProcessMapCell : public ::testing::TestWithParam<TCellCase> {};

// Each case runs one cell through one layer's rules. It checks the value written to the output
// file, the detailed lines kept in the results, and that layer's section of the summary.
TEST_P(ProcessMapCell, RenumbersCountsAndLogs) {
  const TCellCase& row = GetParam();
  TTempFolder folder;
  TTestMap map(1, 1);
  // A wall case splits Before into its NW low byte and NE high byte. Every other layer takes
  // Before whole.
  if (row.Layer == TLayerKind::Walls) {
    map.SetWall(0, 0, static_cast<std::uint8_t>(row.Before & 0xFF),
                static_cast<std::uint8_t>(row.Before >> 8));
  } else {
    map.Set(row.Layer, 0, 0, row.Before);
  }
  WriteFile(folder / "in.map", map.Bytes());
  TRuleLists lists;
  lists[row.Layer] = row.Rules;

  // Both log paths are empty, so no log file is written. The details come from the results alone,
  // which keep them because the default shown results include the detailed log.
  const TShown shown = RunAndSave(lists, {folder / "in.map", folder / "out.map", "", ""});

  TFurcMapReader out;
  out.LoadFromFile(folder / "out.map");
  EXPECT_EQ(CellValue(out, row.Layer, 0, 0), row.After);
  EXPECT_EQ(shown.Details, row.Details);
  EXPECT_EQ(Section(shown.Summary, SectionTitle(row.Layer)), row.Counts);
}

// In these cases, 300 & 255 = 44 is written while the log keeps 300. -1 becomes 255 in a wall half
// and 65535 in a word. 65541 keeps its low 16 bits, 5. $C is 12. A stored 70000 & 0xFFFF = 4464
// does not match the rule 70000, and -65536, 261 and 256 match nothing either. Object lines say
// "at" where the other layers say "@".
INSTANTIATE_TEST_SUITE_P(
    Rules, ProcessMapCell,
    ::testing::Values(
        TCellCase{"NoChainFrom5",
                  TLayerKind::Objects,
                  {"5->7", "7->9"},
                  5,
                  7,
                  {"Object: 5->7 at 0,0"},
                  {"5->7=1"}},
        TCellCase{"NoChainFrom7",
                  TLayerKind::Objects,
                  {"5->7", "7->9"},
                  7,
                  9,
                  {"Object: 7->9 at 0,0"},
                  {"7->9=1"}},
        TCellCase{"UpperOfSameOldNumberWins",
                  TLayerKind::Floors,
                  {"5->7", "5->8"},
                  5,
                  7,
                  {"Floor: 5->7 @ 0,0"},
                  {"5->7=1"}},
        TCellCase{"WallWritesLowByteLogsWhole",
                  TLayerKind::Walls,
                  {"5->300"},
                  5,
                  44,
                  {"Wall NW: 5->300 @ 0,0"},
                  {"5->300=1"}},
        TCellCase{"WallMinusOne",
                  TLayerKind::Walls,
                  {"5->-1"},
                  5 * 256,
                  255 * 256,
                  {"Wall NE: 5->-1 @ 0,0"},
                  {"5->-1=1"}},
        TCellCase{"WordMinusOne",
                  TLayerKind::Regions,
                  {"5->-1"},
                  5,
                  65535,
                  {"Region: 5->-1 @ 0,0"},
                  {"5->-1=1"}},
        TCellCase{"WordWritesLow16Bits",
                  TLayerKind::Objects,
                  {"5->65541"},
                  5,
                  5,
                  {"Object: 5->65541 at 0,0"},
                  {"5->65541=1"}},
        TCellCase{"LeadingZeros",
                  TLayerKind::Effects,
                  {"007->40"},
                  7,
                  40,
                  {"Effect: 7->40 @ 0,0"},
                  {"7->40=1"}},
        TCellCase{"Hexadecimal",
                  TLayerKind::Objects,
                  {"$C->40"},
                  12,
                  40,
                  {"Object: 12->40 at 0,0"},
                  {"12->40=1"}},
        TCellCase{"LeadingBlanks",
                  TLayerKind::Floors,
                  {"   12->40"},
                  12,
                  40,
                  {"Floor: 12->40 @ 0,0"},
                  {"12->40=1"}},
        TCellCase{"SameNumberStillCounted",
                  TLayerKind::Objects,
                  {"5->5"},
                  5,
                  5,
                  {"Object: 5->5 at 0,0"},
                  {"5->5=1"}},
        TCellCase{"ZeroMatchesEmptyCells",
                  TLayerKind::Floors,
                  {"0->3"},
                  0,
                  3,
                  {"Floor: 0->3 @ 0,0"},
                  {"0->3=1"}},
        TCellCase{"WordAbove65535NeverMatches",
                  TLayerKind::Objects,
                  {"70000->1"},
                  70000 & 0xFFFF,
                  70000 & 0xFFFF,
                  {},
                  {}},
        TCellCase{"NegativeNeverMatches", TLayerKind::Objects, {"-65536->1"}, 0, 0, {}, {}},
        TCellCase{
            "WallAbove255NeverMatches", TLayerKind::Walls, {"261->1", "256->1"}, 5, 5, {}, {}},
        TCellCase{"BothWallHalvesMatch",
                  TLayerKind::Walls,
                  {"5->7"},
                  5 + 256 * 5,
                  7 + 256 * 7,
                  {"Wall NW: 5->7 @ 0,0", "Wall NE: 5->7 @ 0,0"},
                  {"5->7=2"}},
        TCellCase{"WallHalvesDoNotChain",
                  TLayerKind::Walls,
                  {"5->7", "7->9"},
                  5 + 256 * 7,
                  7 + 256 * 9,
                  {"Wall NW: 5->7 @ 0,0", "Wall NE: 7->9 @ 0,0"},
                  {"5->7=1", "7->9=1"}}),
    [](const ::testing::TestParamInfo<TCellCase>& info) { return info.param.Name; });

// Every layer has rules, so one run checks the interleaved order of the detailed lines (cell by
// cell, layers in order) and the summary counts. Each rule is counted once per change, and each
// wall half counts separately.
TEST(ProcessMap, LogFilesExactBytesInPassOrder) {
  TTempFolder folder;
  TTestMap map(2, 2);
  map.Set(TLayerKind::Objects, 0, 0, 5);
  map.Set(TLayerKind::Objects, 0, 1, 7);
  map.Set(TLayerKind::Objects, 2, 0, 5);
  map.Set(TLayerKind::Objects, 2, 1, 1);
  map.Set(TLayerKind::Floors, 0, 1, 5);
  map.SetWall(0, 0, 5, 5);
  map.SetWall(2, 1, 0, 3);
  map.Set(TLayerKind::Regions, 2, 0, 9);
  // The input name holds a non-ASCII letter, so the test can check how the summary log writes the
  // input path.
  const std::string input = folder / "carte-\xC3\xA9.map";  // "carte-é.map"
  WriteFile(input, map.Bytes());
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"5->7", "7->9"};
  lists[TLayerKind::Floors] = {"5->6"};
  lists[TLayerKind::Walls] = {"5->300", "3->4"};
  lists[TLayerKind::Regions] = {"9->-1"};
  lists[TLayerKind::Effects] = {"-1->1"};

  RunAndSave(lists, {input, folder / "out.map", folder / "log.txt", folder / "detail.txt"});

  // The cell at 0,0 goes 5->7 and does not go on to 9. Cell 0,1 goes 7->9 because it was read as
  // 7. The effects rule -1->1 never matches, so no effect line appears.
  EXPECT_EQ(ReadFile(folder / "detail.txt"),
            "==Furcadia Tolvane Detailed Log==\r\n"
            "\r\n"
            "Object: 5->7 at 0,0\r\n"
            "Wall NW: 5->300 @ 0,0\r\n"
            "Wall NE: 5->300 @ 0,0\r\n"
            "Object: 7->9 at 0,1\r\n"
            "Floor: 5->6 @ 0,1\r\n"
            "Object: 5->7 at 2,0\r\n"
            "Region: 9->-1 @ 2,0\r\n"
            "Wall NE: 3->4 @ 2,1\r\n");
  // The expected summary names the input with é as the single byte 0xE9 rather than its two-byte
  // UTF-8 form. The output path is compared just as it was passed.
  const std::string inputAnsi = folder.Path().u8string() +
                                static_cast<char>(std::filesystem::path::preferred_separator) +
                                "carte-\xE9.map";
  EXPECT_EQ(ReadFile(folder / "log.txt"),
            "==Furcadia Tolvane Summary==\r\n"
            "Input: " +
                inputAnsi +
                "\r\n"
                "Output: " +
                (folder / "out.map") +
                "\r\n"
                "\r\n"
                "==Objects==\r\n5->7=2\r\n7->9=1\r\n\r\n"
                "==Floors==\r\n5->6=1\r\n\r\n"
                "==Walls==\r\n5->300=2\r\n3->4=1\r\n\r\n"
                "==Regions==\r\n9->-1=1\r\n\r\n"
                "==Effects==\r\n\r\n"
                "==Log End==\r\n");

  TFurcMapReader out;
  out.LoadFromFile(folder / "out.map");
  EXPECT_EQ(out.GetObject(0, 0), 7);
  EXPECT_EQ(out.GetObject(0, 1), 9);
  EXPECT_EQ(out.GetObject(2, 1), 1);
  // Both halves of the wall at 0,0 went 5->300, which writes 44 into each half.
  EXPECT_EQ(out.GetWall(0, 0), 44 + 256 * 44);
  // The NW half stays 0 because no rule covers 0, and the NE half goes 3->4.
  EXPECT_EQ(out.GetWall(2, 1), 0 + 256 * 4);
  // The region rule 9->-1 writes the low 16 bits of -1.
  EXPECT_EQ(out.GetRegion(2, 0), 65535);
}

// With no rules, the output bytes are exactly the input bytes. The detailed log holds only its
// title and blank line, and every summary section is empty.
TEST(ProcessMap, FiveEmptyListsWriteTheMapBackAndLogNothing) {
  TTempFolder folder;
  TTestMap map(3, 2);
  // A 3-column map has map x values 0, 2 and 4, so x = 4 is its last cell column.
  map.Set(TLayerKind::Objects, 4, 1, 12);
  map.SetWall(2, 0, 1, 2);
  map.Set(TLayerKind::Effects, 0, 1, 65535);
  WriteFile(folder / "in.map", map.Bytes());

  const TShown shown =
      RunAndSave(TRuleLists{}, {folder / "in.map", folder / "out.map", "", folder / "detail.txt"});

  EXPECT_EQ(ReadFile(folder / "out.map"), map.Bytes());
  EXPECT_EQ(ReadFile(folder / "detail.txt"), "==Furcadia Tolvane Detailed Log==\r\n\r\n");
  EXPECT_EQ(shown.Summary,
            (TLines{"==Furcadia Tolvane Summary==", "Input: " + (folder / "in.map"),
                    "Output: " + (folder / "out.map"), "", "==Objects==", "", "==Floors==", "",
                    "==Walls==", "", "==Regions==", "", "==Effects==", "", "==Log End=="}));
}

// The fifth request field is true here and in the other silent runs. With input and output on one
// path, the file is rewritten in place, and only the floor cell at 2,0 differs afterwards.
TEST(ProcessMap, SameFileForInputAndOutput) {
  TTempFolder folder;
  TTestMap map(2, 1);
  map.Set(TLayerKind::Floors, 2, 0, 5);
  WriteFile(folder / "both.map", map.Bytes());
  TRuleLists lists;
  lists[TLayerKind::Floors] = {"5->7"};

  RunAndSave(lists, {folder / "both.map", folder / "both.map", "", "", true});

  map.Set(TLayerKind::Floors, 2, 0, 7);
  EXPECT_EQ(ReadFile(folder / "both.map"), map.Bytes());
}

// A silent run still writes both named log files, and their lines match those of a non-silent run.
TEST(ProcessMap, SilentRunSavesBothLogs) {
  TTempFolder folder;
  TTestMap map(1, 2);
  map.Set(TLayerKind::Objects, 0, 1, 5);
  WriteFile(folder / "in.map", map.Bytes());
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"5->6"};

  RunAndSave(lists, {folder / "in.map", folder / "out.map", folder / "log.txt",
                     folder / "detail.txt", true});

  EXPECT_EQ(ReadFile(folder / "detail.txt"),
            "==Furcadia Tolvane Detailed Log==\r\n\r\nObject: 5->6 at 0,1\r\n");
  EXPECT_NE(ReadFile(folder / "log.txt").find("==Objects==\r\n5->6=1\r\n\r\n"), std::string::npos);
}

// Results that show only the summary (the console's) once had the whole detailed log built for
// nothing: 1.6 GB on a large map where every cell changes. It is kept only where it is saved.
TEST(ProcessMap, ResultsShowingOnlyTheSummaryCollectNoUnsavedDetailedLog) {
  TTempFolder folder;
  TTestMap map(1, 2);
  map.Set(TLayerKind::Objects, 0, 1, 5);
  WriteFile(folder / "in.map", map.Bytes());
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"5->6"};
  // Each of the four pairings below saves to the same detail file when one is named, so the file
  // read at the end has been written twice with the same content.
  for (const std::string& detailFile : {std::string(), folder / "detail.txt"}) {
    for (const bool showsDetails : {false, true}) {
      const TShown shown = RunAndSave(
          lists, {folder / "in.map", folder / "out.map", "", detailFile},
          showsDetails ? TShownResults::SummaryAndDetailedLog : TShownResults::SummaryOnly);
      // Details are kept when the results show them or a detailed log file is named. Only with
      // neither is the list empty.
      const bool kept = showsDetails || !detailFile.empty();
      EXPECT_EQ(shown.Details, kept ? TLines{"Object: 5->6 at 0,1"} : TLines{})
          << showsDetails << " " << detailFile;
      EXPECT_NE(std::find(shown.Summary.begin(), shown.Summary.end(), "5->6=1"),
                shown.Summary.end());
    }
  }
  EXPECT_EQ(ReadFile(folder / "detail.txt"),
            "==Furcadia Tolvane Detailed Log==\r\n\r\nObject: 5->6 at 0,1\r\n");
}

// A silent run keeps the map whole only for a detailed log; with the summary log alone or with
// no log it takes other roads, which must give the same output map and summary log.
TEST(ProcessMap, SilentRunsGiveTheSameMapAndSummaryWhicheverLogsTheyKeep) {
  TTempFolder folder;
  TTestMap map(3, 4);
  // The cell values (x * 7 + y * 3) % 5 spread over 0 to 4. For example, x = 2, y = 1 gives 17 % 5
  // = 2. The NE wall half takes 4 - value, so the rules 1, 3 and 4 all find cells.
  for (int x = 0; x < 6; x += 2) {
    for (int y = 0; y < 4; ++y) {
      const int value = (x * 7 + y * 3) % 5;
      for (TLayerKind kind :
           {TLayerKind::Objects, TLayerKind::Floors, TLayerKind::Regions, TLayerKind::Effects}) {
        map.Set(kind, x, y, static_cast<std::uint16_t>(value));
      }
      map.SetWall(x, y, static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(4 - value));
    }
  }
  WriteFile(folder / "in.map", map.Bytes());
  TRuleLists lists;
  // The second rule for 1 never applies, because the first rule with a given old number wins.
  for (TLayerKind kind : kLayerKinds) lists[kind] = {"1->9", "3->300", "4->-1", "1->2"};
  RunAndSave(lists, {folder / "in.map", folder / "kept.map", folder / "kept.txt",
                     folder / "detail.txt", true});
  const std::string summary = ReadFile(folder / "kept.txt");
  // This checks that the data really reaches the 4->-1 wall rule before the three runs are
  // compared.
  ASSERT_NE(summary.find("==Walls==\r\n4->-1="), std::string::npos);

  // These two runs keep only the summary log or no log at all, and they must match the run that
  // kept both logs.
  RunAndSave(lists, {folder / "in.map", folder / "summary.map", folder / "summary.txt", "", true});
  RunAndSave(lists, {folder / "in.map", folder / "none.map", "", "", true});

  const auto same = [&](const std::string& text) {
    // The text is cut at the first blank line. This drops the title, Input and Output lines, since
    // the output paths differ between the runs.
    return text.substr(text.find("\r\n\r\n"));  // the lines after Input and Output
  };
  EXPECT_EQ(same(ReadFile(folder / "summary.txt")), same(summary));
  EXPECT_EQ(ReadFile(folder / "summary.map"), ReadFile(folder / "kept.map"));
  EXPECT_EQ(ReadFile(folder / "none.map"), ReadFile(folder / "kept.map"));
}

// Rule lines that stop a run before anything else happens.
struct TRuleFailure {
  const char* Name;
  TRuleLists Lists;
  const char* Message;
};

// Only the layers named get lines, and every other layer's list stays empty.
TRuleLists ListsWith(std::initializer_list<std::pair<TLayerKind, TLines>> lists) {
  TRuleLists result;
  for (const auto& [kind, lines] : lists) result[kind] = lines;
  return result;
}

class ProcessMapRuleFailure : public ::testing::TestWithParam<TRuleFailure> {};

// A rule line that does not convert throws EConvertError before the output map or either log is
// written.
TEST_P(ProcessMapRuleFailure, StopsBeforeAnyFile) {
  const TRuleFailure& row = GetParam();
  TTempFolder folder;
  TTestMap map(1, 1);
  WriteFile(folder / "in.map", map.Bytes());
  try {
    RunAndSave(row.Lists,
               {folder / "in.map", folder / "out.map", folder / "log.txt", folder / "detail.txt"});
    // This is reached only when the run throws nothing.
    FAIL() << "no failure";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), row.Message);
  }
  for (const char* name : {"out.map", "log.txt", "detail.txt"}) {
    EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
  }
}

// In these cases, a blank after the number fails even though leading blanks pass (see
// LeadingBlanks). An empty line fails even after a valid one. Floors come before walls in rule
// order, so "f" is reported rather than "w".
INSTANTIATE_TEST_SUITE_P(
    Lines, ProcessMapRuleFailure,
    ::testing::Values(
        TRuleFailure{"BlankAfterNumber", ListsWith({{TLayerKind::Objects, {"12 ->40"}}}),
                     "''12 '' is not a valid integer value"},
        TRuleFailure{"EmptyLine", ListsWith({{TLayerKind::Walls, {"1->2", ""}}}),
                     "'''' is not a valid integer value"},
        TRuleFailure{"FirstInRuleOrder",
                     ListsWith({{TLayerKind::Floors, {"1->f"}}, {TLayerKind::Walls, {"w->1"}}}),
                     "''f'' is not a valid integer value"}),
    [](const ::testing::TestParamInfo<TRuleFailure>& info) { return info.param.Name; });

// Input files that the map document refuses.
struct TLoadFailure {
  const char* Name;
  const char* Bytes;  // nullptr: no input file
};

class ProcessMapLoadFailure : public ::testing::TestWithParam<TLoadFailure> {};

// Each input is tried once against an output that already exists and once against a new one.
// Neither run may write the output or either log.
TEST_P(ProcessMapLoadFailure, LeavesOutputAndLogsAlone) {
  const TLoadFailure& row = GetParam();
  TTempFolder folder;
  if (row.Bytes != nullptr) WriteFile(folder / "in.map", row.Bytes);
  WriteFile(folder / "kept.map", "old output");
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"0->1"};

  for (const char* output : {"kept.map", "new.map"}) {
    EXPECT_THROW(RunAndSave(lists, {folder / "in.map", folder / output, folder / "log.txt",
                                    folder / "detail.txt"}),
                 Exception);
  }
  EXPECT_EQ(ReadFile(folder / "kept.map"), "old output");
  EXPECT_FALSE(std::filesystem::exists(folder / "new.map"));
  EXPECT_FALSE(std::filesystem::exists(folder / "log.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder / "detail.txt"));
}

// The four cases are: no input file; a header that does not open with MAP; a header carrying
// noload=1; and two body bytes for a 2 by 2 map.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ProcessMapLoadFailure,
    ::testing::Values(TLoadFailure{"Missing", nullptr}, TLoadFailure{"NotAMap", "PNG\nBODY\n"},
                      TLoadFailure{"Protected",
                                   "MAP V01.40 Furcadia\nwidth=1\nheight=1\n"
                                   "noload=1\nBODY\n"},
                      TLoadFailure{"Short", "MAP V01.40 Furcadia\nwidth=2\nheight=2\nBODY\nab"}),
    [](const ::testing::TestParamInfo<TLoadFailure>& info) { return info.param.Name; });

// The output is created before either log is saved, so a folder that does not exist stops the run
// with neither log on disk.
TEST(ProcessMap, OutputThatCannotBeCreatedStopsBeforeTheLogs) {
  TTempFolder folder;
  WriteFile(folder / "in.map", TTestMap(1, 1).Bytes());
  EXPECT_THROW(RunAndSave(TRuleLists{}, {folder / "in.map", folder / "missing/out.map",
                                         folder / "log.txt", folder / "detail.txt"}),
               EFCreateError);
  EXPECT_FALSE(std::filesystem::exists(folder / "log.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder / "detail.txt"));
}

// The output map is already written, and the failing detailed log stops the save before the
// summary log is written.
TEST(ProcessMap, FailedDetailedLogLeavesSummaryUnsaved) {
  TTempFolder folder;
  WriteFile(folder / "in.map", TTestMap(1, 1).Bytes());
  EXPECT_THROW(RunAndSave(TRuleLists{}, {folder / "in.map", folder / "out.map", folder / "log.txt",
                                         folder / "missing/detail.txt"}),
               EFCreateError);
  EXPECT_TRUE(std::filesystem::exists(folder / "out.map"));
  EXPECT_FALSE(std::filesystem::exists(folder / "log.txt"));
}

}  // namespace
}  // namespace tolvane
