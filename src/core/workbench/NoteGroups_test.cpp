// Floods of notes grouped: a table of rule lists, each with the lines the window's check shows.
#include "workbench/NoteGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/RuleCheck.h"

namespace tolvane {
namespace {

// One table row: the name that becomes the test's name, one layer's rule list, and the lines
// expected from it.
struct TGroupCase {
  const char* Name;
  TLayerKind Kind;
  std::vector<std::string> Rules;
  std::vector<std::string> Lines;  // as the window's check shows them
};

// "first->first+step" for count consecutive old numbers.
std::vector<std::string> Shifted(int first, int count, int step) {
  std::vector<std::string> rules;
  // Shifted(2450, 201, 1) gives 2450->2451 through 2650->2651.
  for (int n = first; n < first + count; ++n) {
    rules.push_back(std::to_string(n) + "->" + std::to_string(n + step));
  }
  return rules;
}

// a is taken by value, so the result is a's copy with b appended.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class NoteGroups : public ::testing::TestWithParam<TGroupCase> {};

TEST_P(NoteGroups, TellsConsecutiveNotesOfOneKindAsOne) {
  const TGroupCase& c = GetParam();
  TRuleLists lists;
  // Only the case's layer gets rules; every other list stays empty and gives no findings.
  lists[c.Kind] = TRuleList(c.Rules);
  std::vector<std::string> lines;
  // No maps are given, so no "matches nothing" notes appear; each finding is formatted as the
  // window shows it.
  for (const TFinding& finding : GroupNotes(CheckRuleLists(lists, nullptr))) {
    lines.push_back(ListFindingLine(finding));
  }
  EXPECT_EQ(lines, c.Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoteGroups,
    ::testing::Values(
        TGroupCase{"ShiftedBlock",
                   TLayerKind::Objects,
                   Shifted(2450, 201, 1),
                   {"Objects, line 1: note: lines 1-200: 200 rules move a number onto one that "
                    "a later rule moves on; a run does not chain them"}},
        TGroupCase{"BlockShiftedDown",
                   TLayerKind::Floors,
                   {"11->10", "12->11", "13->12"},
                   {"Floors, line 2: note: lines 2-3: 2 rules move a number onto one that an "
                    "earlier rule moves on; a run does not chain them"}},
        TGroupCase{"SwapsNameRulesOnBothSides",
                   TLayerKind::Regions,
                   {"1->2", "2->1", "3->4", "4->3"},
                   {"Regions, line 1: note: lines 1-4: 4 rules move a number onto one that "
                    "another rule moves on; a run does not chain them"}},
        TGroupCase{"ANoteAloneIsToldAsItIs",
                   TLayerKind::Objects,
                   {"5->6", "6->7", "8->8"},
                   {"Objects, line 1: note: objects rule \"5->6\" writes 6, which \"6->7\" at "
                    "line 2 does not change again: rules do not chain",
                    "Objects, line 3: note: objects rule \"8->8\" changes nothing (its places "
                    "are still counted)"}},
        TGroupCase{"AWarningBreaksTheGroup",
                   TLayerKind::Walls,
                   {"1->1", "2->2", "3->999", "4->4", "5->5"},
                   {"Walls, line 1: note: lines 1-2: 2 rules change nothing (their places are "
                    "still counted)",
                    "Walls, line 3: warning: walls rule \"3->999\" writes 231, not 999: 999 is "
                    "outside the walls' numbers, 0 to 255",
                    "Walls, line 4: note: lines 4-5: 2 rules change nothing (their places are "
                    "still counted)"}},
        TGroupCase{"TopNumbersOfTheLayer",
                   TLayerKind::Effects,
                   {"1->-1", "2->-1", "3->-1"},
                   {"Effects, line 1: note: lines 1-3: 3 rules write 65535, the top number"}},
        TGroupCase{"WarningsStayOnePerLine",
                   TLayerKind::Objects,
                   Joined({"7->8"}, {"7->9", "7->10"}),
                   {"Objects, line 2: warning: objects rule \"7->9\" never fires: \"7->8\" at "
                    "line 1 comes first for 7",
                    "Objects, line 3: warning: objects rule \"7->10\" never fires: \"7->8\" at "
                    "line 1 comes first for 7"}}),
    [](const ::testing::TestParamInfo<TGroupCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace tolvane
