// Checking rule lists and settings files.
#include "workbench/RuleCheck.h"

#include <algorithm>

#include "base/IntConvert.h"
#include "map/LayerKind.h"
#include "workbench/FirstRules.h"

namespace tolvane {

namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The findings of one list, line by line.
class TListChecker {
 public:
  TListChecker(TLayerKind kind, const std::vector<std::string_view>& lines,
               const std::vector<std::size_t>& numbers, const TNumbersInMaps* maps)
      : FKind(kind), FRules(lines, LayerValueCount(kind)), FNumbers(numbers), FMaps(maps) {}

  TFindings Check() {
    for (std::size_t i = 0; i < FRules.Lines().size(); ++i) CheckLine(i);
    return std::move(FFindings);
  }

 private:
  void CheckLine(std::size_t i);
  void CheckNotARule(std::size_t i);
  void CheckApplied(std::size_t i, const TRenumberRule& rule);
  std::string Rule(std::size_t i) const {
    return std::string(LayerWord(FKind)) + " rule " + Quoted(FRules.Lines()[i]);
  }
  std::string AtLine(std::size_t i) const {
    return Quoted(FRules.Lines()[i]) + " at line " + std::to_string(FNumbers[i]);
  }
  std::string Range() const {
    return "the " + std::string(LayerWord(FKind)) + "' numbers, 0 to " +
           std::to_string(FRules.ValueCount() - 1);
  }
  bool InRange(std::int32_t number) const {
    return number >= 0 && static_cast<std::size_t>(number) < FRules.ValueCount();
  }
  void Add(TFindingCode code, std::size_t i, std::string text) {
    FFindings.push_back({code, FNumbers[i], std::move(text), FKind});
  }

  TLayerKind FKind;
  TFirstRules FRules;
  const std::vector<std::size_t>& FNumbers;
  const TNumbersInMaps* FMaps;
  TFindings FFindings;
};

void TListChecker::CheckLine(std::size_t i) {
  const std::optional<TRenumberRule>& rule = FRules.Reading(i).Rule;
  if (!rule) {
    CheckNotARule(i);
  } else if (!InRange(rule->OldNumber)) {
    Add(TFindingCode::OldOutOfRange, i,
        Rule(i) + " never matches: " + std::to_string(rule->OldNumber) + " is outside " + Range());
  } else if (!FRules.Applies(i)) {
    const std::size_t first = FRules.LineOf(static_cast<std::uint32_t>(rule->OldNumber));
    Add(TFindingCode::SecondRule, i,
        Rule(i) + " never fires: " + AtLine(first) + " comes first for " +
            std::to_string(rule->OldNumber));
  } else {
    CheckApplied(i, *rule);
  }
}

void TListChecker::CheckNotARule(std::size_t i) {
  const std::string_view line = FRules.Lines()[i];
  if (line.empty()) {
    Add(TFindingCode::NotARule, i,
        "an empty line in the " + std::string(LayerWord(FKind)) +
            " list is no rule: a run stops at it");
    return;
  }
  const std::string_view failing = FRules.Reading(i).FailingText;
  std::string why;
  if (line.find("->") == std::string_view::npos) {
    why = " (it holds no \"->\")";
  } else if (!failing.empty() && failing.back() == ' ' &&
             TryStrToInt(failing.substr(0, failing.find_last_not_of(' ') + 1))) {
    why = " (a space after a number)";
  }
  Add(TFindingCode::NotARule, i,
      Rule(i) + " does not convert: " + InvalidIntegerMessage(failing) + why +
          "; a run stops at it");
}

void TListChecker::CheckApplied(std::size_t i, const TRenumberRule& rule) {
  const std::uint32_t mask = static_cast<std::uint32_t>(FRules.ValueCount() - 1);
  const std::uint32_t written = static_cast<std::uint32_t>(rule.NewNumber) & mask;
  if (rule.NewNumber == rule.OldNumber) {
    Add(TFindingCode::Unchanged, i, Rule(i) + " changes nothing (its places are still counted)");
  } else if (rule.NewNumber == -1) {
    Add(TFindingCode::TopNumber, i,
        Rule(i) + " writes " + std::to_string(mask) + ", the top number");
  } else if (!InRange(rule.NewNumber)) {
    Add(TFindingCode::NewOutOfRange, i,
        Rule(i) + " writes " + std::to_string(written) + ", not " + std::to_string(rule.NewNumber) +
            ": " + std::to_string(rule.NewNumber) + " is outside " + Range());
  }
  // A rule that would change what this one wrote (one that changes nothing would not).
  const std::size_t chained = FRules.LineOf(written);
  if (chained != TFirstRules::kNone && chained != i &&
      FRules.Reading(chained).Rule->NewNumber != FRules.Reading(chained).Rule->OldNumber) {
    Add(TFindingCode::NoChain, i,
        Rule(i) + " writes " + std::to_string(written) + ", which " + AtLine(chained) +
            " does not change again: rules do not chain");
  }
  if (FMaps != nullptr && !FMaps->Occurs(FKind, static_cast<std::uint32_t>(rule.OldNumber))) {
    Add(TFindingCode::NotInMaps, i,
        Rule(i) + " matches nothing: no map holds " + std::to_string(rule.OldNumber));
  }
}

}  // namespace

TNumbersInMaps::TNumbersInMaps() {
  for (const TLayerKind kind : kLayerKinds)
    FOccurs[static_cast<std::size_t>(kind)].assign(LayerValueCount(kind), false);
}

void TNumbersInMaps::Add(const TMapInventory& inventory) {
  for (const TLayerKind kind : kLayerKinds) {
    const std::vector<std::uint64_t>& places = inventory.Places(kind);
    std::vector<bool>& occurs = FOccurs[static_cast<std::size_t>(kind)];
    for (std::size_t value = 0; value < places.size(); ++value) {
      if (places[value] != 0) occurs[value] = true;
    }
  }
}

TFindings CheckRuleList(TLayerKind kind, const std::vector<std::string_view>& lines,
                        const std::vector<std::size_t>& numbers, const TNumbersInMaps* maps) {
  return TListChecker(kind, lines, numbers, maps).Check();
}

TFindings CheckRuleLists(const TRuleLists& lists, const TNumbersInMaps* maps) {
  TFindings findings;
  for (const TLayerKind kind : kLayerKinds) {
    std::vector<std::size_t> numbers(lists[kind].size());
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = i + 1;
    TFindings list = CheckRuleList(kind, LineViews(lists[kind]), numbers, maps);
    findings.insert(findings.end(), std::make_move_iterator(list.begin()),
                    std::make_move_iterator(list.end()));
  }
  return findings;
}

TFindings CheckSettingsFile(const TSettingsOutline& outline, const TNumbersInMaps* maps) {
  TFindings findings = outline.Findings();
  for (const TLayerKind kind : kLayerKinds) {
    TFindings list = CheckRuleList(kind, outline.ListTexts(kind), outline.ListLines(kind), maps);
    findings.insert(findings.end(), std::make_move_iterator(list.begin()),
                    std::make_move_iterator(list.end()));
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const TFinding& a, const TFinding& b) { return a.Line < b.Line; });
  return findings;
}

}  // namespace tolvane
