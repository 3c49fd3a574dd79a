// The rule tables of a run: the five rule lists read as pairs of numbers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "run/RuleLists.h"

namespace tolvane {

// One parsed rule: cells holding OldNumber receive NewNumber (its low 16 or 8 bits).
struct TRenumberRule {
  std::int32_t OldNumber = 0;
  std::int32_t NewNumber = 0;

  bool operator==(const TRenumberRule& other) const {
    return OldNumber == other.OldNumber && NewNumber == other.NewNumber;
  }
};

// One rule table: one entry per line of a rule list, in the list's order from the top.
using TRenumberRules = std::vector<TRenumberRule>;

// The five rule tables of a run, indexed by layer.
struct TRuleTables {
  std::array<TRenumberRules, kLayerCount> Tables;

  const TRenumberRules& operator[](TLayerKind kind) const {
    return Tables[static_cast<std::size_t>(kind)];
  }
};

// Reads a rule line "old->new": the text before the first "->" is the old number, the rest of
// the line the new number, each read by StrToInt (old first). A line without "->" reads an empty
// old number. Fails with EConvertError naming the text that does not convert.
TRenumberRule ParseRuleLine(std::string_view line);

// A rule line read without failing: the rule, or where it does not convert the text that fails
// (empty for a line without "->"), as ParseRuleLine would name it.
struct TRuleLineReading {
  std::optional<TRenumberRule> Rule;
  std::string_view FailingText;
};
TRuleLineReading ReadRuleLine(std::string_view line);

// The table of one list; fails at the first line that does not convert.
TRenumberRules BuildRenumberRules(const TRuleList& list);

// The five tables, lists taken in rule order (objects first); fails at the first line that does
// not convert, before any later list is read.
TRuleTables BuildRuleTables(const TRuleLists& lists);

}  // namespace tolvane
