// The first-match lookup: the same answer as walking the table from the top.
#include "run/RuleLookup.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// What walking the table from the top gives for value in a layer of valueCount values.
std::int32_t WalkTable(const TRenumberRules& rules, std::uint32_t value) {
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (rules[i].OldNumber == static_cast<std::int64_t>(value)) return static_cast<std::int32_t>(i);
  }
  return TRuleLookup::kNoRule;
}

TEST(RuleLookup, FirstRuleWinsAndOutOfRangeNeverMatches) {
  const TRenumberRules rules = {{5, 7},     {7, 9},   {5, 8},   {-1, 3}, {65535, 1},
                                {65536, 2}, {256, 4}, {255, 6}, {0, 0},  {-2147483647 - 1, 1}};
  for (std::size_t valueCount : {TRuleLookup::kWordValues, TRuleLookup::kByteValues}) {
    const TRuleLookup lookup(rules, valueCount);
    for (std::uint32_t value = 0; value < valueCount; ++value) {
      ASSERT_EQ(lookup.Find(value), WalkTable(rules, value)) << value << " of " << valueCount;
    }
  }
  const TRuleLookup words(rules, TRuleLookup::kWordValues);
  EXPECT_EQ(words.Find(5), 0);
  EXPECT_EQ(words.Find(65535), 4);
  EXPECT_EQ(words.Find(0), 8);
}

TEST(RuleLookup, EmptyTableMatchesNothing) {
  const TRuleLookup lookup({}, TRuleLookup::kByteValues);
  for (std::uint32_t value = 0; value < TRuleLookup::kByteValues; ++value) {
    EXPECT_EQ(lookup.Find(value), TRuleLookup::kNoRule);
  }
}

}  // namespace
}  // namespace tolvane
