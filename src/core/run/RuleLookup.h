// The first-match lookup of one layer's rule table, with the count of changes per rule. Built
// once per run so that the per-cell pass never walks the rule list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/RenumberRules.h"

namespace tolvane {

// For every value a layer can hold (0 to valueCount - 1), the NewNumber of the first rule of a
// table whose OldNumber equals it: the answer of walking the table from the top and stopping at
// the first match. Rules whose OldNumber lies outside that range never match.
//
// It also counts the changes. A value that matches belongs to exactly one rule (the first with
// that OldNumber), so counting per value is counting per rule; keeping the count beside the
// NewNumber lets the pass touch one table entry per cell.
class TRuleLookup {
 public:
  // Values of a 16-bit layer and of one wall half.
  static constexpr std::size_t kWordValues = 65536;
  static constexpr std::size_t kByteValues = 256;

  TRuleLookup(const TRenumberRules& rules, std::size_t valueCount);

  // The NewNumber of the first rule for value, or nothing. value must be below the value count.
  std::optional<std::int32_t> Find(std::uint32_t value) const {
    const TSlot& slot = FSlots[value];
    if (slot.Tally == 0) return std::nullopt;
    return slot.NewNumber;
  }

  // Counts one change of a cell holding value by its rule; Find(value) must have found one.
  void Count(std::uint32_t value) {
    if (FSlots[value].Tally++ == 1) FOrder.push_back(value);
  }

  // Find and Count in one, without a branch on whether a rule matches (a map's values come in no
  // order the processor could predict): returns the value to write, the low 16 bits of the rule's
  // NewNumber or value itself where no rule matches, and counts the change where one does.
  std::uint16_t Apply(std::uint32_t value) {
    TSlot& slot = FSlots[value];
    if (slot.Tally == 1) FOrder.push_back(value);  // first change of this value: rare
    slot.Tally += slot.Tally != 0 ? 1 : 0;
    return static_cast<std::uint16_t>(slot.NewNumber);
  }

  // "old->new=count" for every rule that changed something, in the order of its first change:
  // the lines that keeping a name=value list of the keys "old->new" and adding one per change
  // would hold.
  std::vector<std::string> CountLines() const;
  // The same lines appended to lines, and how many there are: the summary gathers the lines of
  // all layers in one list without a list per layer in between.
  void AppendCountLines(std::vector<std::string>& lines) const;
  std::size_t CountLineCount() const { return FOrder.size(); }

 private:
  struct TSlot {
    // The rule's NewNumber; the value itself where no rule matches.
    std::int32_t NewNumber = 0;
    // 0 where no rule matches the value, else 1 + the changes counted. A layer holds at most
    // 2^31 - 1 bytes, so the count never overflows.
    std::uint32_t Tally = 0;
  };

  std::vector<TSlot> FSlots;
  // The values that changed, in the order of their first change.
  std::vector<std::uint32_t> FOrder;
};

// The count key of a rule applied to oldValue: "12->40".
std::string CountKey(std::int32_t oldValue, std::int32_t newNumber);

}  // namespace tolvane
