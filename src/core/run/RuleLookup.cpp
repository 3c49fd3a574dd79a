// Building the first-match lookup of a rule table, and its count lines.
#include "run/RuleLookup.h"

#include <charconv>

namespace tolvane {

namespace {

// Appends the decimal form of value at out; returns the end. out must have room for 20 chars.
char* PutNumber(char* out, std::int64_t value) {
  return std::to_chars(out, out + 20, value).ptr;
}

// "old->new", followed by "=count" when count is given, in one allocation.
std::string KeyLine(std::int32_t oldValue, std::int32_t newNumber, const std::uint32_t* count) {
  char text[64];
  char* end = PutNumber(text, oldValue);
  *end++ = '-';
  *end++ = '>';
  end = PutNumber(end, newNumber);
  if (count != nullptr) {
    *end++ = '=';
    end = PutNumber(end, *count);
  }
  return std::string(text, end);
}

}  // namespace

TRuleLookup::TRuleLookup(const TRenumberRules& rules, std::size_t valueCount) : FSlots(valueCount) {
  for (std::size_t value = 0; value < valueCount; ++value) {
    FSlots[value].NewNumber = static_cast<std::int32_t>(value);
  }
  for (const TRenumberRule& rule : rules) {
    if (rule.OldNumber < 0 || static_cast<std::size_t>(rule.OldNumber) >= valueCount) continue;
    TSlot& slot = FSlots[static_cast<std::size_t>(rule.OldNumber)];
    if (slot.Tally != 0) continue;  // an upper rule has this old number
    slot.NewNumber = rule.NewNumber;
    slot.Tally = 1;
  }
}

std::vector<std::string> TRuleLookup::CountLines() const {
  std::vector<std::string> lines;
  lines.reserve(FOrder.size());
  AppendCountLines(lines);
  return lines;
}

void TRuleLookup::AppendCountLines(std::vector<std::string>& lines) const {
  for (std::uint32_t value : FOrder) {
    const TSlot& slot = FSlots[value];
    const std::uint32_t count = slot.Tally - 1;
    lines.push_back(KeyLine(static_cast<std::int32_t>(value), slot.NewNumber, &count));
  }
}

std::string CountKey(std::int32_t oldValue, std::int32_t newNumber) {
  return KeyLine(oldValue, newNumber, nullptr);
}

}  // namespace tolvane
