// Reading rule lines into rule tables.
#include "run/RenumberRules.h"

#include "base/Exceptions.h"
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
  const TRuleLineReading reading = ReadRuleLine(line);
  if (!reading.Rule) throw EConvertError(InvalidIntegerMessage(reading.FailingText));
  return *reading.Rule;
}

TRuleLineReading ReadRuleLine(std::string_view line) {
  TRuleLineReading reading;
  const std::size_t arrow = line.find(kArrow);
  // Without an arrow the old number's text is taken as empty, which does not convert.
  if (arrow == std::string_view::npos) return reading;
  const std::string_view oldText = line.substr(0, arrow);
  const std::string_view newText = line.substr(arrow + kArrow.size());
  const std::optional<std::int32_t> oldNumber = TryStrToInt(oldText);
  if (!oldNumber) {
    reading.FailingText = oldText;
    return reading;
  }
  const std::optional<std::int32_t> newNumber = TryStrToInt(newText);
  if (!newNumber) {
    reading.FailingText = newText;
    return reading;
  }
  reading.Rule = TRenumberRule{*oldNumber, *newNumber};
  return reading;
}

TRenumberRules BuildRenumberRules(const TRuleList& list) {
  TRenumberRules rules;
  rules.reserve(list.size());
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
