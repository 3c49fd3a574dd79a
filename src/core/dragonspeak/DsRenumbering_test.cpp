// What the rules make of a script: one row per case, the script, the rules and the report's
// lines; then the rewrite, in place and refused.
#include "dragonspeak/DsRenumbering.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/WriteGuard.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

// Each (layer, rule line) pair is appended to its layer's list in the order given, so two rules on
// one layer keep their order, which FirstMatchWins relies on.
TRuleLists Rules(std::initializer_list<std::pair<TLayerKind, const char*>> rules) {
  TRuleLists lists;
  for (const auto& [kind, line] : rules) lists[kind].push_back(line);
  return lists;
}

// One report row holds the script's bytes, the rule lists and the exact lines Lines("s.ds", false)
// must give, in order; an empty Report means nothing reportable.
struct TReportCase {
  const char* Name;
  std::string Script;
  TRuleLists Lists;
  std::vector<std::string> Report;
};

// Printing a row as its Name makes a failing case show its name rather than its bytes.
std::ostream& operator<<(std::ostream& out, const TReportCase& row) {
  return out << row.Name;
}

class DsReport : public ::testing::TestWithParam<TReportCase> {};

// Lines is asked with rewritten false, so a parameter the rewrite would change shows as a warning
// here, not as a note.
TEST_P(DsReport, SaysWhatTheRulesChange) {
  const TReportCase& row = GetParam();
  EXPECT_EQ(TDsRenumbering(row.Lists, row.Script).Lines("s.ds", false), row.Report);
}

// Short layer names keep each row's rules on one line.
constexpr auto O = TLayerKind::Objects;
constexpr auto F = TLayerKind::Floors;
constexpr auto W = TLayerKind::Walls;
constexpr auto R = TLayerKind::Regions;
constexpr auto E = TLayerKind::Effects;

// The expectations show the numbers the layers keep: 12->65576 is reported as 12->40 because 65576
// is 65536 + 40, and 12->65548 reports nothing because 65548 is 65536 + 12. For walls, 3->259
// reports nothing because 259 is 256 + 3. A script number of 65548 is not matched by a rule for
// 12.
const TReportCase kReportCases[] = {
    {"FirstMatchWins",
     "(0:3) 12\n",
     Rules({{O, "12->40"}, {O, "12->50"}}),
     {"s.ds:1: warning: objects 12->40 in (0:3) parameter 1"}},
    {"NewNumberAsTheMapStoresIt",
     "(0:3) 012\n",
     Rules({{O, "12->65576"}}),
     {"s.ds:1: warning: objects 12->40 in (0:3) parameter 1"}},
    {"RuleThatGivesTheSameNumberChangesNothing",
     "(0:3) 12\n(2:9) 1\n",
     Rules({{O, "12->65548"}, {F, "5->5"}}),
     {}},
    {"NumberTooLargeForTheLayer", "(0:3) 65548\n", Rules({{O, "12->40"}}), {}},
    {"UnchangedLayerIsNotReported",
     "(0:3) 12 (0:2) 12\n",
     Rules({{F, "12->13"}}),
     {"s.ds:1: warning: floors 12->13 in (0:2) parameter 1"}},
    {"NotesWhateverTheRules",
     "  * floor 7\n(5:200) {open\n",
     TRuleLists(),
     {"s.ds:1: note: indented comment with numbers or text; read as a comment, the game may read "
      "it",
      "s.ds:2: note: text {... has no closing }"}},
    {"UnknownLineOnlyWhenALayerChanges",
     "(2:9) 1\n",
     Rules({{W, "1->2"}}),
     {"s.ds:1: warning: (2:9) is not a known DS line; its parameters are not checked"}},
    {"RangeTouchedByANumberGivenInIt",
     "(0:27) 9 through 3\n",
     Rules({{R, "20->5"}}),
     {"s.ds:1: warning: regions range 3..9 in (0:27) parameters 1-2: the rules change numbers in "
      "or into it; not rewritten"}},
    {"RangeNotTouched", "(0:27) 3 9\n", Rules({{R, "20->30"}}), {}},
    {"VariableTextAndMessage",
     "(5:4) %a (5:4) {x} (5:4) ~m\n",
     Rules({{O, "1->2"}}),
     {"s.ds:1: warning: objects %a in (5:4) parameter 1: a variable; not checked",
      "s.ds:1: warning: objects {...} in (5:4) parameter 1: a text; not checked",
      "s.ds:1: warning: objects ~m in (5:4) parameter 1: a message; not checked"}},
    {"NoteLastOnItsLine",
     "(0:3) 12 {\n",
     Rules({{O, "12->13"}}),
     {"s.ds:1: warning: objects 12->13 in (0:3) parameter 1: not rewritten, statement out of step",
      "s.ds:1: note: text {... has no closing }"}},
    {"EffectRuleToFiftyThousand",
     "(0:29) 2\n",
     Rules({{E, "2->50000"}}),
     {"s.ds:1: warning: effects 2->50000 in (0:29) parameter 1: not rewritten, 50000 is 50000 or "
      "more"}},
    {"WallShapeAndTexture",
     "(0:66) 3 2\n",
     Rules({{W, "3->4"}}),
     {"s.ds:1: warning: walls wall shape 3 in (0:66) parameter 1: DS names a wall shape/texture, "
      "not a map wall byte; check by hand",
      "s.ds:1: warning: walls wall texture 2 in (0:66) parameter 2: DS names a wall "
      "shape/texture, not a map wall byte; check by hand"}},
    {"WallRuleThatKeepsTheByte", "(0:66) 3 2\n", Rules({{W, "3->259"}}), {}},
};

// The generated test name is each row's Name, so names must be unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, DsReport, ::testing::ValuesIn(kReportCases),
                         [](const ::testing::TestParamInfo<TReportCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST(DsRewrite, ChangesOnlyTheSafeDigitsAndMayWriteOverTheScript) {
  const TTempFolder folder;
  const std::string script = folder / "dream.ds";
  WriteFile(script, "DSPK V01.00 Furcadia\r\n(0:3) 012,\r\n(5:200) say {12}\r\n(5:4) %a.\r\n");
  const TRuleLists lists = Rules({{O, "12->400"}});
  // Giving the same name for reading and writing rewrites the script in place.
  const TDsRenumbering done = RewriteDsScript(lists, script, script);
  EXPECT_EQ(ReadFile(script),
            "DSPK V01.00 Furcadia\r\n(0:3) 400,\r\n(5:200) say {12}\r\n(5:4) %a.\r\n");
  EXPECT_EQ(done.RewriteCount(), 1u);
  EXPECT_EQ(done.WarningCount(true), 1u);
  EXPECT_EQ(done.Lines(script, true).front(),
            script + ":2: note: objects 12->400 in (0:3) parameter 1");
}

// The settings file is registered with a TWriteGuard, so writing the new script there throws
// EFCreateError, and its bytes stay as they were.
TEST(DsRewrite, AGuardedFileIsLeftAsItWas) {
  const TTempFolder folder;
  const std::string script = folder / "dream.ds";
  const std::string settings = folder / "rules.qnz";
  WriteFile(script, "(0:3) 12\n");
  WriteFile(settings, "QUENZ1\r\n");
  TWriteGuard guard;
  guard.Add(settings, {{settings, "the settings file"}});
  EXPECT_THROW(RewriteDsScript(Rules({{O, "12->40"}}), script, settings), EFCreateError);
  EXPECT_EQ(ReadFile(settings), "QUENZ1\r\n");
}

TEST(DsRewrite, ABadRuleFailsBeforeAnythingIsWritten) {
  const TTempFolder folder;
  const std::string script = folder / "dream.ds";
  WriteFile(script, "(0:3) 12\n");
  EXPECT_THROW(RewriteDsScript(Rules({{O, "12->x"}}), script, folder / "new.ds"), EConvertError);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "new.ds"));
}

}  // namespace
}  // namespace tolvane
