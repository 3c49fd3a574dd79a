// Range rules: their checks against a layer's numbers and their rule lines.
#include "run/RuleRange.h"

#include <charconv>

#include "base/Exceptions.h"

namespace tolvane {

namespace {

// Builds the refusal text, for example "Old number 256 is outside the numbers of the walls (0 to
// 255)"; what names which number it is.
std::string OutsideMessage(const char* what, std::int64_t number, TLayerKind kind) {
  return std::string(what) + " " + std::to_string(number) + " is outside the numbers of the " +
         LayerWord(kind) + " (0 to " + std::to_string(HighestNumber(kind)) + ")";
}

// Takes 64 bits so a shift's last new number, which can pass the 32-bit range, still compares
// correctly.
bool Outside(std::int64_t number, TLayerKind kind) {
  return number < 0 || number > HighestNumber(kind);
}

// Reads text as a number in plain decimal digits that fits 32 signed bits.
std::int32_t ReadNumber(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars would take a leading minus sign, so the first byte must be a digit; this also
  // refuses empty text and a plus sign.
  const bool digitsOnly = !text.empty() && text.front() >= '0' && text.front() <= '9';
  // An error covers overflow past 32 signed bits, and stop short of end covers trailing text such
  // as "5x".
  if (!digitsOnly || error != std::errc() || stop != end) {
    throw Exception("\"" + std::string(text) + "\" is not a number");
  }
  return value;
}

}  // namespace

void CheckRuleRange(TLayerKind kind, const TRuleRange& range) {
  // Both old numbers are checked before their order, so walls "250-256" names 256 rather than the
  // order.
  if (Outside(range.First, kind)) throw Exception(OutsideMessage("Old number", range.First, kind));
  if (Outside(range.Last, kind)) throw Exception(OutsideMessage("Old number", range.Last, kind));
  if (range.First > range.Last) {
    throw Exception("The first old number (" + std::to_string(range.First) +
                    ") is above the last (" + std::to_string(range.Last) + ")");
  }
  // Worked in 64 bits: with a shift, NewNumber + RuleCount - 1, so 65300 over 2400-2699 gives
  // 65599, which objects refuse.
  const std::int64_t lastNew =
      range.AllToOne ? range.NewNumber : std::int64_t{range.NewNumber} + range.RuleCount() - 1;
  // NewNumber is checked before lastNew, so a new number already outside is the one named.
  if (Outside(range.NewNumber, kind)) {
    throw Exception(OutsideMessage("New number", range.NewNumber, kind));
  }
  if (Outside(lastNew, kind)) throw Exception(OutsideMessage("New number", lastNew, kind));
}

std::vector<std::string> RuleRangeLines(TLayerKind kind, const TRuleRange& range) {
  // After the check, Last is a layer number, so neither ++old nor the shift overflows, and
  // RuleCount is positive for reserve.
  CheckRuleRange(kind, range);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(range.RuleCount()));
  for (std::int32_t old = range.First; old <= range.Last; ++old) {
    const std::int32_t newNumber =
        range.AllToOne ? range.NewNumber : range.NewNumber + (old - range.First);
    lines.push_back(std::to_string(old) + "->" + std::to_string(newNumber));
  }
  return lines;
}

TRuleRange ParseRuleRange(std::string_view span, std::string_view target) {
  TRuleRange range;
  // The span is split at its first dash only; without one, substr takes the whole span and First
  // equals Last.
  const std::size_t dash = span.find('-');
  range.First = ReadNumber(span.substr(0, dash));
  range.Last = dash == std::string_view::npos ? range.First : ReadNumber(span.substr(dash + 1));
  // A leading '=' marks all to one, and only the text after it is read as the number.
  range.AllToOne = !target.empty() && target.front() == '=';
  range.NewNumber = ReadNumber(range.AllToOne ? target.substr(1) : target);
  return range;
}

std::string RuleCountText(std::int64_t count) {
  // Only exactly one takes the singular, so 0 gives "0 rules".
  return std::to_string(count) + (count == 1 ? " rule" : " rules");
}

std::string AddedRulesText(std::int64_t count, TLayerKind kind) {
  return "Added " + RuleCountText(count) + " to the " + LayerWord(kind);
}

}  // namespace tolvane
