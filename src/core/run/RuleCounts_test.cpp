// Per-rule counting gives the lines that keeping a name=value list of "old->new" keys gives.
#include "run/RuleCounts.h"

#include <gtest/gtest.h>

#include <random>

#include "base/StringList.h"

namespace tolvane {
namespace {

// The count list as a name=value list: look the key up, add one, set it back.
void CountByName(TStringList& list, const TRenumberRule& rule) {
  const std::string key = CountKey(rule.OldNumber, rule.NewNumber);
  const std::string value = list.Value(key);
  const long count = value.empty() ? 0 : std::stol(value);
  list.SetValue(key, std::to_string(count + 1));
}

TEST(RuleCounts, EqualsNameValueCounting) {
  const TRenumberRules rules = {{5, 7}, {7, 9}, {300, -1}, {0, 0}, {12, 40}, {9, 65536}};
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    TRuleCounts counts(rules);
    TStringList byName;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(rules.size()) - 1);
    const int changes = round * 13;
    for (int i = 0; i < changes; ++i) {
      const int rule = pick(random);
      counts.Count(rule);
      CountByName(byName, rules[static_cast<std::size_t>(rule)]);
    }
    ASSERT_EQ(counts.Lines(), byName.Lines()) << "round " << round;
  }
}

TEST(RuleCounts, LinesFollowFirstOccurrence) {
  const TRenumberRules rules = {{5, 7}, {7, 9}, {3, -1}};
  TRuleCounts counts(rules);
  for (std::int32_t rule : {2, 0, 2, 2, 0}) counts.Count(rule);
  EXPECT_EQ(counts.Lines(), (std::vector<std::string>{"3->-1=3", "5->7=2"}));
}

}  // namespace
}  // namespace tolvane
