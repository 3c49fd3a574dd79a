// Building the first-match lookup of a rule table.
#include "run/RuleLookup.h"

namespace tolvane {

TRuleLookup::TRuleLookup(const TRenumberRules& rules, std::size_t valueCount)
    : FFirstRule(valueCount, kNoRule) {
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const std::int32_t old = rules[i].OldNumber;
    if (old < 0 || static_cast<std::size_t>(old) >= valueCount) continue;
    std::int32_t& slot = FFirstRule[static_cast<std::size_t>(old)];
    if (slot == kNoRule) slot = static_cast<std::int32_t>(i);
  }
}

}  // namespace tolvane
