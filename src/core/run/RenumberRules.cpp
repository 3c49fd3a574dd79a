// Reading rule lines into rule tables.
#include "run/RenumberRules.h"

#include "base/Exceptions.h"
#include "base/HugePages.h"
#include "base/IntConvert.h"

namespace tolvane {

namespace {

constexpr std::string_view kArrow = "->";

}  // namespace

TRenumberRule ParseRuleLine(std::string_view line) {
  TRenumberRule rule;
  // Most rule lines are two plain decimal numbers around the arrow ("12->40"): read in one go.
  std::size_t pos = 0;
  if (ReadPlainDecimal(line, pos, rule.OldNumber) && line.substr(pos, kArrow.size()) == kArrow) {
    pos += kArrow.size();
    if (ReadPlainDecimal(line, pos, rule.NewNumber) && pos == line.size()) return rule;
  }
  const std::size_t arrow = line.find(kArrow);
  if (arrow == std::string_view::npos) {
    // Without an arrow the old number's text is taken as empty, which does not convert.
    throw EConvertError(InvalidIntegerMessage(std::string_view()));
  }
  rule.OldNumber = StrToInt(line.substr(0, arrow));
  rule.NewNumber = StrToInt(line.substr(arrow + kArrow.size()));
  return rule;
}

TRenumberRules BuildRenumberRules(const TRuleList& list) {
  TRenumberRules rules;
  rules.reserve(list.size());
  // A long list fills fresh memory: map its pages in one call rather than one fault each.
  PrefaultPages(rules.data(), list.size() * sizeof(TRenumberRule));
  for (const std::string_view line : list) rules.push_back(ParseRuleLine(line));
  return rules;
}

TRuleTables BuildRuleTables(const TRuleLists& lists) {
  TRuleTables tables;
  for (TLayerKind kind : kLayerKinds) {
    tables.Tables[static_cast<std::size_t>(kind)] = BuildRenumberRules(lists[kind]);
  }
  return tables;
}

}  // namespace tolvane
