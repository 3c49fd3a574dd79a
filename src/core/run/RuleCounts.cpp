// Per-rule counting and the count lines.
#include "run/RuleCounts.h"

namespace tolvane {

// FCounts starts with one zero per rule, indexed like the table. FOrder stays empty until Count
// sees a rule's first change.
TRuleCounts::TRuleCounts(const TRenumberRules& rules) : FRules(rules), FCounts(rules.size(), 0) {}

// Only rules in FOrder give a line, so rules that never changed a cell are skipped. For example,
// rule {5,7} counted twice gives "5->7=2".
std::vector<std::string> TRuleCounts::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(FOrder.size());
  for (std::int32_t index : FOrder) {
    const TRenumberRule& rule = FRules[static_cast<std::size_t>(index)];
    lines.push_back(CountKey(rule.OldNumber, rule.NewNumber) + "=" +
                    std::to_string(FCounts[static_cast<std::size_t>(index)]));
  }
  return lines;
}

std::string CountKey(std::int32_t oldValue, std::int32_t newNumber) {
  return std::to_string(oldValue) + "->" + std::to_string(newNumber);
}

}  // namespace tolvane
