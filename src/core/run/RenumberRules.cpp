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
  const std::size_t arrow = line.find(kArrow);
  if (arrow == std::string_view::npos) {
    // Without an arrow the old number's text is taken as empty, which does not convert.
    throw EConvertError(InvalidIntegerMessage(std::string_view()));
  }
  TRenumberRule rule;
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
