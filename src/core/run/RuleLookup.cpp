// Building the first-match lookup of a rule table, and its count lines.
#include "run/RuleLookup.h"

#include <charconv>

#include "base/HugePages.h"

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

TRuleLookup::TRuleLookup(const TRenumberRules& rules, std::size_t valueCount)
    : TRuleLookup(rules, valueCount, nullptr) {}

TRuleLookup::TRuleLookup(const TRenumberRules& rules, std::size_t valueCount,
                         std::uint32_t* table) {
  PlaceTables(valueCount, table, rules.size());
  for (const TRenumberRule& rule : rules) Add(rule, valueCount);
}

TRuleLookup::TRuleLookup(const TRuleList& list, std::size_t valueCount, std::uint32_t* table) {
  PlaceTables(valueCount, table, list.size());
  for (const std::string_view line : list) Add(ParseRuleLine(line), valueCount);
}

void TRuleLookup::PlaceTables(std::size_t valueCount, std::uint32_t* table, std::size_t ruleCount) {
  if (table == nullptr) {
    FTable = TPageBlock(TableWords(valueCount) * sizeof(std::uint32_t));
    table = FTable.As<std::uint32_t>();
  }
  FEntries = table;
  FNewNumbers = FEntries + valueCount;
  FTallies = FNewNumbers + valueCount;
  // Rules for a good part of the values write to most pages of the entries: those are mapped
  // in one call rather than one fault each (bench/README, "What each speed trick buys").
  if (ruleCount * 16 >= valueCount) PrefaultPages(FEntries, valueCount * sizeof(std::uint32_t));
}

void TRuleLookup::Add(const TRenumberRule& rule, std::size_t valueCount) {
  if (rule.OldNumber < 0 || static_cast<std::size_t>(rule.OldNumber) >= valueCount) return;
  const std::uint32_t value = static_cast<std::uint32_t>(rule.OldNumber);
  if ((FEntries[value] & kHasRule) != 0) return;  // an upper rule has this old number
  const std::uint32_t newNumber = static_cast<std::uint32_t>(rule.NewNumber);
  const bool wide = newNumber > kFlipMask;
  FEntries[value] = ((value ^ newNumber) & kFlipMask) | kHasRule | kUnchanged | (wide ? kWide : 0);
  if (wide) FNewNumbers[value] = newNumber;
}

void TRuleLookup::NoteFirstChange(std::uint32_t value) {
  FOrder.push_back(value);
  FEntries[value] &= ~kUnchanged;
}

std::vector<std::string> TRuleLookup::CountLines() const {
  std::vector<std::string> lines;
  lines.reserve(FOrder.size());
  AppendCountLines(lines);
  return lines;
}

void TRuleLookup::AppendCountLines(std::vector<std::string>& lines) const {
  for (std::uint32_t value : FOrder) {
    const std::uint32_t count = FTallies[value];
    lines.push_back(KeyLine(static_cast<std::int32_t>(value), NewNumber(value), &count));
  }
}

bool TRuleLookup::ChangedAnyValue(std::uint32_t valueMask) const {
  for (std::uint32_t value : FOrder) {
    if ((FEntries[value] & kFlipMask & valueMask) != 0) return true;
  }
  return false;
}

std::string CountKey(std::int32_t oldValue, std::int32_t newNumber) {
  return KeyLine(oldValue, newNumber, nullptr);
}

}  // namespace tolvane
