// The rule check: each kind of finding at its line, in a settings file made for it and in the
// window's lists; and the lists it checks are the ones the settings reader fills.
#include "workbench/RuleCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "settings/SettingsFile.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::TTempFolder;
using testing::WriteFile;

// Puts "\r\n" after each line, so the file ends with a line break; an empty vector gives an empty
// file, which the check reports as no settings file.
std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Line and code of each finding.
std::vector<std::pair<std::size_t, TFindingCode>> Codes(const TFindings& findings) {
  // Keeps only line and code, so the expectations compare which findings come and where, while a
  // few checks below compare texts by the findings' places.
  std::vector<std::pair<std::size_t, TFindingCode>> codes;
  for (const TFinding& finding : findings) codes.emplace_back(finding.Line, finding.Code);
  return codes;
}

// Each call writes a fresh file in its own temporary folder; without maps the check gives no notes
// about old numbers that no map holds.
TFindings CheckFile(const std::vector<std::string>& lines, const TNumbersInMaps* maps = nullptr) {
  TTempFolder folder;
  WriteFile(folder / "a.qnz", Text(lines));
  return CheckSettingsFile(folder / "a.qnz", maps);
}

using C = TFindingCode;

// The lines the walk gives each list.
struct TWalkedLists : ISettingsLineSink {
  // Each list's lines in the order the walk gives them, to compare with what ReadSettingsFile
  // fills.
  TRuleLists Lines;
  void ListLine(TLayerKind kind, std::size_t, std::string_view text) override {
    Lines[kind].push_back(text);
  }
  void ShapeFinding(TFinding) override {}
  // A walk that finds text that does not decode restarts its sink, so lines given before that are
  // dropped.
  void Restart() override { Lines.Clear(); }
};

// One objects section and one walls section, holding one rule for each kind of finding, so each
// finding's line tells which rule made it.
TEST(RuleCheck, FindsEveryKindOfRuleAtItsLine) {
  const TFindings findings = CheckFile({
      "QUENZ1",     "Tolvane 1.20",  // 1-2
      "<Objects>",                   // 3
      "",                            // 4: empty line
      "12 ->40",                     // 5: a space after a number
      "twelve->40",                  // 6: no number
      "70000->5",                    // 7: old number outside
      "316->65536",                  // 8: writes 0
      "5->9",                        // 9
      "5->10",                       // 10: second rule for 5
      "11->11",                      // 11: changes nothing
      "20->-1",                      // 12: the top number
      "1->2",                        // 13: 2 is another rule's old number
      "2->1",                        // 14: and 1 too
      "<END>",                       // 15
      "<Walls>",                     // 16
      "5->300",                      // 17: writes 44
      "256->1",                      // 18: never matches
      "<END>",                       // 19
  });
  EXPECT_EQ(Codes(findings),
            (std::vector<std::pair<std::size_t, TFindingCode>>{{4, C::NotARule},
                                                               {5, C::NotARule},
                                                               {6, C::NotARule},
                                                               {7, C::OldOutOfRange},
                                                               {8, C::NewOutOfRange},
                                                               {10, C::SecondRule},
                                                               {11, C::Unchanged},
                                                               {12, C::TopNumber},
                                                               {13, C::NoChain},
                                                               {14, C::NoChain},
                                                               {17, C::NewOutOfRange},
                                                               {18, C::OldOutOfRange}}));
  EXPECT_EQ(findings[1].Text,
            "objects rule \"12 ->40\" does not convert: ''12 '' is not a valid integer value (a "
            "space after a number); a run stops at it");
  EXPECT_EQ(findings[4].Text,
            "objects rule \"316->65536\" writes 0, not 65536: 65536 is outside the objects' "
            "numbers, 0 to 65535");
  EXPECT_EQ(findings[5].Text,
            "objects rule \"5->10\" never fires: \"5->9\" at line 9 comes first for 5");
  EXPECT_EQ(
      findings[10].Text,
      "walls rule \"5->300\" writes 44, not 300: 300 is outside the walls' numbers, 0 to 255");
  EXPECT_EQ(FindingLine("a.qnz", findings[7]),
            "a.qnz:12: note: objects rule \"20->-1\" writes 65535, the top number");
  EXPECT_TRUE(HasWarning(findings));
}

TEST(RuleCheck, FindsWhatTheReaderIgnoresOrTakesOtherwise) {
  struct TRow {
    const char* What;
    std::vector<std::string> Lines;
    std::vector<std::pair<std::size_t, TFindingCode>> Expected;
  };
  const std::vector<TRow> rows = {
      {"no settings file", {"QUENZ", "<Objects>", "1->2", "<END>"}, {{1, C::NotASettingsFile}}},
      {"empty file", {}, {{1, C::NotASettingsFile}}},
      {"unknown title with its lines",
       {"QUENZ1", "Tolvane 1.20", "<Object>", "316->1", "317->1", "<END>"},
       {{3, C::UnknownSection}}},
      {"lines outside every section",
       {"QUENZ1", "Tolvane 1.20", "1->2", "3->4", "<Floors>", "<END>", "junk"},
       {{3, C::OutsideSection}, {7, C::OutsideSection}}},
      {"missing end before the next section",
       {"QUENZ1", "Tolvane 1.20", "<Objects>", "1->2", "<Floors>", "3->4", "<END>"},
       // The objects list also takes the floors' tag line, which does not convert.
       {{3, C::MissingEnd}, {5, C::NotARule}}},
      {"missing end at the end of the file",
       {"QUENZ1", "Tolvane 1.20", "<Walls>", "1->2"},
       {{3, C::MissingEnd}}},
      {"section given twice",
       {"QUENZ1", "Tolvane 1.20", "<Regions>", "1->2", "<END>", "<regions>", "3->4", "<END>"},
       {{6, C::SecondSection}}},
      {"a good file, tags in any case, empty lines between sections",
       {"QUENZ1", "Tolvane 1.20", "<OBJECTS>", "1->2", "<END>", "", "<Effects>", "<END>"},
       {}},
  };
  // The row's name tells which row failed.
  for (const TRow& row : rows) {
    EXPECT_EQ(Codes(CheckFile(row.Lines)), row.Expected) << row.What;
  }
}

// A batch job's warnings are the check's warnings, the first ones by line kept, all counted, even
// where the walk learns of a missing "<END>" only at the end of the file.
TEST(RuleCheck, BatchWarningsAreTheChecksFirstWarnings) {
  const std::vector<std::vector<std::string>> files = {
      {"QUENZ1", "Tolvane 1.20", "<Objects>", "", "1->1", "70000->5", "5->9", "5->10", "<END>",
       "junk", "<Walls>", "5->300", "<END>"},
      {"QUENZ1", "Tolvane 1.20", "<Objects>", "1->2", "x", "<Floors>", "y", "z", "<END>"},
      {"QUENZ", "<Objects>", "x", "<END>"},
  };
  TTempFolder folder;
  for (const std::vector<std::string>& lines : files) {
    WriteFile(folder / "a.qnz", Text(lines));
    TFindings warnings;
    // The same warnings as the check gives, without its notes and without NotASettingsFile, which
    // the batch job does not tell.
    for (const TFinding& finding : CheckSettingsFile(folder / "a.qnz", nullptr)) {
      if (finding.Severity() == TFindingSeverity::Warning &&
          finding.Code != TFindingCode::NotASettingsFile) {
        warnings.push_back(finding);
      }
    }
    // Two warnings cuts the first file's list short; twenty keeps every warning of each file.
    for (const std::size_t kept : {std::size_t{2}, std::size_t{20}}) {
      // The first two lines, cut to two or fewer, are the first warnings by line.
      const TBatchWarnings batch = TBatchWarnings::OfFile(folder / "a.qnz", kept);
      EXPECT_EQ(batch.Count(), warnings.size()) << lines[2];
      const TFindings first(
          warnings.begin(),
          warnings.begin() + static_cast<std::ptrdiff_t>(std::min(kept, warnings.size())));
      EXPECT_EQ(Codes(batch.First()), Codes(first)) << lines[2] << ", " << kept << " kept";
    }
  }
}

// Files made to part the reader's ways. The second file's second "<Objects>" is taken by the
// objects list as a line. The third file's second "<Regions>" and its rule go to no list. The
// fourth file's first line is in lower case and does not equal the magic, so no list gets a line.
TEST(RuleCheck, ListsAreTheOnesTheSettingsReaderFills) {
  const std::vector<std::vector<std::string>> files = {
      {"QUENZ1", "Tolvane 1.20", "<Objects>", "1->2", "<Floors>", "3->4", "<END>", "<Walls>"},
      {"QUENZ1", "x", "<effects>", "", "7->8", "<END>", "<Objects>", "<Objects>", "<END>"},
      {"QUENZ1", "<Regions>", "<END>", "<Regions>", "1->1", "<END>", "<Floors>", "<END>"},
      {"quenz1", "<Objects>", "1->2", "<END>"},
  };
  TTempFolder folder;
  for (const std::vector<std::string>& lines : files) {
    WriteFile(folder / "a.qnz", Text(lines));
    TRuleLists expected;
    // The reader's lists are the expectation the walk must match, list by list.
    ReadSettingsFile(folder / "a.qnz", expected);
    TWalkedLists walked;
    WalkSettingsFile(folder / "a.qnz", walked);
    for (const TLayerKind kind : kLayerKinds) {
      EXPECT_EQ(walked.Lines[kind], expected[kind]) << lines[1];
    }
  }
}

// Each rule list is told by its lines' places in the list (from 1), not by lines of a file.
TEST(RuleCheck, NotesOldNumbersThatNoMapHoldsAndTellsTheWindowsListsByTheirLines) {
  TTempFolder folder;
  // One cell: floor 1, object 5, walls 3|0, no regions or effects (0).
  WriteFile(folder / "m.map",
            "MAP V1\nwidth=1\nheight=1\nBODY\n" + std::string("\x01\x00\x05\x00\x03\x00", 6));
  // Add records, by layer, each number the map holds, so Occurs can answer for any rule's old
  // number.
  TNumbersInMaps maps;
  maps.Add(TMapInventory::OfFile(folder / "m.map"));
  TRuleLists lists;
  // "5->6" and the walls' and regions' "0->1" match numbers the map holds; "7->8" and "4->1" do
  // not, and both are second in their lists.
  lists[TLayerKind::Objects] = {"5->6", "7->8"};
  lists[TLayerKind::Walls] = {"0->1", "4->1"};
  lists[TLayerKind::Regions] = {"0->1"};
  const TFindings findings = CheckRuleLists(lists, &maps);
  ASSERT_EQ(Codes(findings), (std::vector<std::pair<std::size_t, TFindingCode>>{
                                 {2, C::NotInMaps}, {2, C::NotInMaps}}));
  EXPECT_EQ(ListFindingLine(findings[0]),
            "Objects, line 2: note: objects rule \"7->8\" matches nothing: no map holds 7");
  EXPECT_EQ(*findings[1].Layer, TLayerKind::Walls);
  // Numbers that no map holds give notes only, so the lists have no warning.
  EXPECT_FALSE(HasWarning(findings));
}

}  // namespace
}  // namespace tolvane
