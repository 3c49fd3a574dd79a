// Tests of a rule list's storage: lines of any length and bytes come back as they went in, copies
// share and part when one changes, and lists that share one block stay apart.
#include "run/RuleList.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

using namespace std::string_literals;

std::vector<std::string> LinesOf(const TRuleList& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

// Lines whose lengths need one, two and three length bytes, empty lines and every byte value.
TEST(RuleList, KeepsLinesOfAnyLengthAndByte) {
  const std::vector<std::string> lines = {
      "12->40",          "", std::string(127, 'a'), std::string(128, 'b'), std::string(20000, 'c'),
      "\0\r\n\x80\xFF"s, ""};
  TRuleList list;
  for (const std::string& line : lines) list.push_back(line);
  EXPECT_EQ(list.size(), lines.size());
  EXPECT_FALSE(list.empty());
  EXPECT_EQ(LinesOf(list), lines);
  EXPECT_EQ(TRuleList(lines.begin(), lines.end()), list);
  EXPECT_EQ(TRuleList(lines), list);
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  EXPECT_EQ(list, TRuleList());
}

TEST(RuleList, ComparesLineByLine) {
  EXPECT_EQ(TRuleList({"a", "b"}), TRuleList({"a", "b"}));
  EXPECT_NE(TRuleList({"a", "b"}), TRuleList({"a"}));
  EXPECT_NE(TRuleList({"ab"}), TRuleList({"a", "b"}));
  EXPECT_NE(TRuleList({""}), TRuleList());
  EXPECT_EQ(TRuleList(3, "1->2"), TRuleList({"1->2", "1->2", "1->2"}));
}

// A copy shares the lines until one of the two changes; the other keeps its lines.
TEST(RuleList, CopiesPartWhenOneChanges) {
  TRuleList first = {"1->2", "3->4"};
  TRuleList second = first;
  second.push_back("5->6");
  first.push_back("7->8");
  EXPECT_EQ(LinesOf(first), std::vector<std::string>({"1->2", "3->4", "7->8"}));
  EXPECT_EQ(LinesOf(second), std::vector<std::string>({"1->2", "3->4", "5->6"}));
  TRuleList third = second;
  second.clear();
  EXPECT_EQ(third.size(), 3u);
}

// Lists made by Share from one block, overlapping as the sections of a settings file can: each
// gives its own lines, and a change to one leaves the block and the others as they were.
TEST(RuleList, SharedListsStayApart) {
  auto block = std::make_shared<std::string>();
  std::vector<std::size_t> marks = {0};
  for (const char* line : {"a", "b", "c", "d"}) {
    TRuleList::AppendEncoded(*block, line);
    marks.push_back(block->size());
  }
  TRuleList whole = TRuleList::Share(block, marks[0], marks[4], 4);
  TRuleList middle = TRuleList::Share(block, marks[1], marks[3], 2);
  TRuleList tail = TRuleList::Share(block, marks[3], marks[4], 1);
  block.reset();
  EXPECT_EQ(middle, TRuleList({"b", "c"}));
  middle.push_back("x");
  tail.push_back("y");
  EXPECT_EQ(whole, TRuleList({"a", "b", "c", "d"}));
  EXPECT_EQ(middle, TRuleList({"b", "c", "x"}));
  EXPECT_EQ(tail, TRuleList({"d", "y"}));
  EXPECT_EQ(TRuleList::Share(nullptr, 0, 0, 0), TRuleList());
}

// A line of the list itself appended to it, as a vector allows.
TEST(RuleList, AppendsItsOwnLine) {
  TRuleList list = {std::string(100, 'a')};
  list.reserve(1);
  for (int i = 0; i < 10; ++i) list.push_back(*list.begin());
  EXPECT_EQ(list, TRuleList(11, std::string(100, 'a')));
}

// Lines convert to strings where callers keep them as strings.
TEST(RuleList, LinesConvertToStrings) {
  const TRuleList list = {"12->40"};
  for (const std::string& line : list) EXPECT_EQ(line, "12->40");
  std::vector<std::string> kept;
  kept.insert(kept.end(), list.begin(), list.end());
  EXPECT_EQ(kept, std::vector<std::string>({"12->40"}));
}

}  // namespace
}  // namespace tolvane
