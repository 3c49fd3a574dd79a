// Reading rule lines into rule tables: accepted forms, failures and the order they are found in.
#include "run/RenumberRules.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "testing/CaseNames.h"

namespace tolvane {
namespace {

// A rule line that must parse, and the old and new numbers it must give.
struct TGoodLine {
  const char* Line;
  std::int32_t Old;
  std::int32_t New;
};

class RuleLineGood : public ::testing::TestWithParam<TGoodLine> {};

TEST_P(RuleLineGood, Parses) {
  const TGoodLine& row = GetParam();
  EXPECT_EQ(ParseRuleLine(row.Line), (TRenumberRule{row.Old, row.New})) << row.Line;
}

// Leading spaces are accepted before either number, "$" and "0x" read as hex, and "$FFFFFFFF"
// gives -1 as a 32-bit value; leading zeros and ten-digit texts read as their value.
INSTANTIATE_TEST_SUITE_P(Forms, RuleLineGood,
                         ::testing::Values(TGoodLine{"12->40", 12, 40}, TGoodLine{"007->40", 7, 40},
                                           TGoodLine{"$C->40", 12, 40},
                                           TGoodLine{"   12->40", 12, 40},
                                           TGoodLine{"12-> 40", 12, 40}, TGoodLine{"5->-1", 5, -1},
                                           TGoodLine{"-3->+4", -3, 4},
                                           TGoodLine{"70000->2147483647", 70000, 2147483647},
                                           TGoodLine{"0x10->$FFFFFFFF", 16, -1},
                                           // Nine digits and more, either side of the arrow.
                                           TGoodLine{"999999999->0000000001", 999999999, 1},
                                           TGoodLine{"2147483647->1", 2147483647, 1}),
                         [](const auto& info) { return testing::TextCaseName(info.param.Line); });

// A rule line that must fail, with the exact EConvertError message it must give.
struct TBadLine {
  const char* Line;
  const char* Message;
};

class RuleLineBad : public ::testing::TestWithParam<TBadLine> {};

// The message quotes the failing text between doubled single quotes, so "a->b" gives ''a''.
TEST_P(RuleLineBad, FailsNamingTheText) {
  const TBadLine& row = GetParam();
  try {
    ParseRuleLine(row.Line);
    FAIL() << "no failure for '" << row.Line << "'";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), row.Message);
  }
}

// Spaces after a number fail, and a tab is not skipped as spaces are. Only the first arrow splits
// the line, so "40->50" becomes the new number's text. The old text is checked first, and
// 2147483648 is one past the 32-bit maximum.
INSTANTIATE_TEST_SUITE_P(
    Failures, RuleLineBad,
    ::testing::Values(TBadLine{"12 ->40", "''12 '' is not a valid integer value"},
                      TBadLine{"", "'''' is not a valid integer value"},
                      TBadLine{"12",
                               "'''' is not a valid integer value"},  // no arrow: empty old number
                      TBadLine{"->40", "'''' is not a valid integer value"},
                      TBadLine{"12->", "'''' is not a valid integer value"},
                      TBadLine{"12->40 ", "''40 '' is not a valid integer value"},
                      TBadLine{"12->40->50", "''40->50'' is not a valid integer value"},
                      TBadLine{"a->b", "''a'' is not a valid integer value"},  // old number first
                      TBadLine{"2147483648->1", "''2147483648'' is not a valid integer value"},
                      TBadLine{"1->99999999999", "''99999999999'' is not a valid integer value"},
                      TBadLine{"\t12->40", "''\t12'' is not a valid integer value"}),
    [](const auto& info) { return testing::TextCaseName(info.param.Line); });

// Duplicate old numbers stay as separate entries in list order: both 5->7 and 5->8 are kept. Lists
// left unset give empty tables.
TEST(BuildRuleTables, KeepsEveryLineInListOrder) {
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"5->7", "7->9", "5->8"};
  lists[TLayerKind::Walls] = {"1->2"};
  const TRuleTables tables = BuildRuleTables(lists);
  EXPECT_EQ(tables[TLayerKind::Objects], (TRenumberRules{{5, 7}, {7, 9}, {5, 8}}));
  EXPECT_TRUE(tables[TLayerKind::Floors].empty());
  EXPECT_EQ(tables[TLayerKind::Walls], (TRenumberRules{{1, 2}}));
  EXPECT_TRUE(tables[TLayerKind::Effects].empty());
}

// Each list is parsed fully, from the top, before the next list in rule order is read.
TEST(BuildRuleTables, FirstBadLineInRuleOrderFails) {
  // Floors come before walls and regions, whatever the map file's layer order; within a list
  // the upper bad line fails first.
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"1->2"};
  lists[TLayerKind::Floors] = {"3->4", "f1->1", "f2->1"};
  lists[TLayerKind::Walls] = {"w->1"};
  lists[TLayerKind::Regions] = {"r->1"};
  // The floors list fails at "f1" before "f2", and before the walls and regions lists are read.
  try {
    BuildRuleTables(lists);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "''f1'' is not a valid integer value");
  }
}

}  // namespace
}  // namespace tolvane
