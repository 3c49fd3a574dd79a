// Rules over a range of numbers: a block of old numbers moved by an offset, or all given one new
// number, written out as the ordinary rule lines a rule list holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/RuleLists.h"

namespace tolvane {

// A range of old numbers, First to Last, and where they go: with a shift, First to NewNumber,
// First + 1 to NewNumber + 1 and so on; with AllToOne, every old number to NewNumber.
struct TRuleRange {
  std::int32_t First = 0;
  std::int32_t Last = 0;
  std::int32_t NewNumber = 0;
  bool AllToOne = false;

  // How many rules the range gives: one per old number.
  std::int64_t RuleCount() const { return std::int64_t{Last} - First + 1; }
};

// Fails with Exception saying what is wrong when the range cannot go into kind's list: First
// above Last, or an old or new number outside the layer's numbers (0 to HighestNumber).
void CheckRuleRange(TLayerKind kind, const TRuleRange& range);

// The rule lines of the range, First's rule first ("2400->2500", "2401->2501", ...). Checks the
// range first, as CheckRuleRange does.
std::vector<std::string> RuleRangeLines(TLayerKind kind, const TRuleRange& range);

// The range written as the console takes it: span "FIRST-LAST" (or one number, a range of one)
// and target "NEWFIRST" for a shift or "=NEW" for all to one, all numbers in plain decimal.
// Fails with Exception naming the text that is not such a number. The range is not checked
// against a layer.
TRuleRange ParseRuleRange(std::string_view span, std::string_view target);

// "300 rules" (or "1 rule"): how many rules a range adds, as the window and the console say it.
std::string RuleCountText(std::int64_t count);

// "Added 300 rules to the objects": how the window and the console begin to tell what a range
// added to kind's list.
std::string AddedRulesText(std::int64_t count, TLayerKind kind);

}  // namespace tolvane
