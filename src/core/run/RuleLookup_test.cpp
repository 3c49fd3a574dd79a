// The first-match lookup: the same answers as walking the table from the top, and the same count
// lines as keeping a name=value list of the keys.
#include "run/RuleLookup.h"

#include <gtest/gtest.h>

#include <random>

#include "base/StringList.h"

namespace tolvane {
namespace {

// What walking the table from the top gives for value.
const TRenumberRule* WalkTable(const TRenumberRules& rules, std::uint32_t value) {
  for (const TRenumberRule& rule : rules) {
    if (rule.OldNumber == static_cast<std::int64_t>(value)) return &rule;
  }
  return nullptr;
}

const TRenumberRules kRules = {
    {5, 7},     {7, 9},    {5, 8},      {-1, 3},     {65535, 1},
    {65536, 2}, {256, 4},  {255, 6},    {0, 0},      {-2147483647 - 1, 1},
    {12, 40},   {300, -1}, {13, 65535}, {14, 65536}, {15, 2147483647},
    {16, 300}};

TEST(RuleLookup, FirstRuleWinsAndOutOfRangeNeverMatches) {
  for (std::size_t valueCount : {TRuleLookup::kWordValues, TRuleLookup::kByteValues}) {
    const TRuleLookup lookup(kRules, valueCount);
    for (std::uint32_t value = 0; value < valueCount; ++value) {
      const TRenumberRule* rule = WalkTable(kRules, value);
      ASSERT_EQ(lookup.Find(value), rule ? std::optional(rule->NewNumber) : std::nullopt)
          << value << " of " << valueCount;
    }
  }
  const TRuleLookup words(kRules, TRuleLookup::kWordValues);
  EXPECT_EQ(words.Find(5), 7);
  EXPECT_EQ(words.Find(300), -1);
  EXPECT_EQ(TRuleLookup(kRules, TRuleLookup::kByteValues).Find(300 & 0xFF), std::nullopt);
}

TEST(RuleLookup, EmptyTableMatchesNothingAndCountsNothing) {
  const TRuleLookup lookup({}, TRuleLookup::kByteValues);
  for (std::uint32_t value = 0; value < TRuleLookup::kByteValues; ++value) {
    EXPECT_EQ(lookup.Find(value), std::nullopt);
  }
  EXPECT_TRUE(lookup.CountLines().empty());
}

// The count list as a name=value list: look the key up, add one, set it back.
void CountByName(TStringList& list, const TRenumberRule& rule) {
  const std::string key = CountKey(rule.OldNumber, rule.NewNumber);
  const std::string value = list.Value(key);
  const long count = value.empty() ? 0 : std::stol(value);
  list.SetValue(key, std::to_string(count + 1));
}

TEST(RuleLookup, CountLinesEqualNameValueCounting) {
  // Values that match (some by a lower rule with the same old number) and values that do not.
  const std::vector<std::uint32_t> values = {5, 7, 0, 65535, 12, 300, 255, 1, 256, 65534};
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    TRuleLookup lookup(kRules, TRuleLookup::kWordValues);
    TStringList byName;
    std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
    for (int i = 0; i < round * 13; ++i) {
      const std::uint32_t value = values[pick(random)];
      if (!lookup.Find(value)) continue;
      lookup.Count(value);
      CountByName(byName, *WalkTable(kRules, value));
    }
    ASSERT_EQ(lookup.CountLines(), byName.Lines()) << "round " << round;
  }
}

TEST(RuleLookup, CountLinesFollowFirstOccurrence) {
  TRuleLookup lookup({{5, 7}, {7, 9}, {3, -1}}, TRuleLookup::kByteValues);
  for (std::uint32_t value : {3, 5, 3, 3, 5}) lookup.Count(value);
  EXPECT_EQ(lookup.CountLines(), (std::vector<std::string>{"3->-1=3", "5->7=2"}));
}

// The pass's applier and mapper against Find and Count, on every value.
TEST(RuleLookup, ApplierAndMapperAnswerAsFindAndCount) {
  std::mt19937 random(11);
  for (std::size_t valueCount : {TRuleLookup::kWordValues, TRuleLookup::kByteValues}) {
    TRuleLookup applied(kRules, valueCount);
    TRuleLookup counted(kRules, valueCount);
    const TRuleLookup mapped(kRules, valueCount);
    const TRuleLookup::TApplier apply = applied.Applier();
    const TRuleLookup::TMapper map = mapped.Mapper();
    for (int i = 0; i < 3 * static_cast<int>(valueCount); ++i) {
      // Low values (the rules') often, and every value at least once.
      const std::uint32_t value = i < static_cast<int>(valueCount)
                                      ? static_cast<std::uint32_t>(i)
                                      : static_cast<std::uint32_t>(random() % 300 % valueCount);
      const std::optional<std::int32_t> newNumber = counted.Find(value);
      const auto expected = static_cast<std::uint16_t>(newNumber ? *newNumber : value);
      if (newNumber) counted.Count(value);
      ASSERT_EQ(apply(value), expected) << value;
      ASSERT_EQ(map(value), expected) << value;
    }
    EXPECT_EQ(applied.CountLines(), counted.CountLines());
    EXPECT_TRUE(mapped.CountLines().empty());
  }
}

}  // namespace
}  // namespace tolvane
