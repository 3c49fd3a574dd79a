// The first rule of a list for each number of a layer.
#include "workbench/FirstRules.h"

#include <utility>

namespace tolvane {

TFirstRules::TFirstRules(std::vector<std::string_view> lines, std::size_t valueCount)
    : FLines(std::move(lines)), FFirstLine(valueCount, kNone) {
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    const std::optional<TRenumberRule> rule = ReadRuleLine(FLines[i]).Rule;
    if (!rule || rule->OldNumber < 0 || static_cast<std::size_t>(rule->OldNumber) >= valueCount)
      continue;
    std::size_t& first = FFirstLine[static_cast<std::size_t>(rule->OldNumber)];
    if (first == kNone) first = i;
  }
}

// The views point into list's strings, so list must outlive every TFirstRules built from them.
std::vector<std::string_view> LineViews(const TRuleList& list) {
  std::vector<std::string_view> lines;
  lines.reserve(list.size());
  for (const std::string_view line : list) lines.push_back(line);
  return lines;
}

}  // namespace tolvane
