// The first-match lookup of one layer's rule table, with the count of changes per rule. Built
// once per run so that the per-cell pass never walks the rule list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/PageBlock.h"
#include "run/RenumberRules.h"

namespace tolvane {

// For every value a layer can hold (0 to valueCount - 1), the NewNumber of the first rule of a
// table whose OldNumber equals it: the answer of walking the table from the top and stopping at
// the first match. Rules whose OldNumber lies outside that range never match.
//
// It also counts the changes. A value that matches belongs to exactly one rule (the first with
// that OldNumber), so counting per value is counting per rule: the pass reads one entry and adds
// one to one tally per cell, whatever the number of rules.
class TRuleLookup {
 public:
  // Values of a 16-bit layer and of one wall half.
  static constexpr std::size_t kWordValues = 65536;
  static constexpr std::size_t kByteValues = 256;

  TRuleLookup(const TRenumberRules& rules, std::size_t valueCount);
  // The same on table, zeroed memory of TableWords(valueCount) words that the caller owns and
  // keeps while the lookup lives (the lookups of a pass share one block), or null for a table
  // of the lookup's own.
  TRuleLookup(const TRenumberRules& rules, std::size_t valueCount, std::uint32_t* table);
  // The same for the lines of a rule list, each read by ParseRuleLine as BuildRenumberRules reads
  // it (the first line that does not convert fails with EConvertError), with no table between.
  TRuleLookup(const TRuleList& list, std::size_t valueCount, std::uint32_t* table);
  static constexpr std::size_t TableWords(std::size_t valueCount) { return 3 * valueCount; }

  // The NewNumber of the first rule for value, or nothing. value must be below the value count.
  std::optional<std::int32_t> Find(std::uint32_t value) const {
    if ((FEntries[value] & kHasRule) == 0) return std::nullopt;
    return NewNumber(value);
  }

  // Counts one change of a cell holding value by its rule; Find(value) must have found one.
  void Count(std::uint32_t value) {
    if ((FEntries[value] & kUnchanged) != 0) NoteFirstChange(value);
    ++FTallies[value];
  }

  // Find and Count in one, for a pass over many cells: applier(value) returns the value to
  // write, the low 16 bits of the rule's NewNumber or value itself where no rule matches, and
  // counts the change where one does. It has no branch on whether a rule matches (a map's
  // values come in no order the processor could predict) and writes only a tally (and an
  // entry's flag at a value's first change). It keeps the tables' addresses itself, so a loop
  // that writes cell bytes need not read them again after each write. It is valid while the
  // lookup lives.
  class TApplier {
   public:
    std::uint16_t operator()(std::uint32_t value) const {
      const std::uint32_t entry = FEntries[value];
      if ((entry & kUnchanged) != 0) FLookup->NoteFirstChange(value);  // rare
      ++FTallies[value];  // every value: only those with a rule are read back
      return static_cast<std::uint16_t>(value ^ entry);
    }

   private:
    friend class TRuleLookup;
    explicit TApplier(TRuleLookup& lookup)
        : FEntries(lookup.FEntries), FTallies(lookup.FTallies), FLookup(&lookup) {}
    const std::uint32_t* FEntries;
    std::uint32_t* FTallies;
    TRuleLookup* FLookup;
  };
  TApplier Applier() { return TApplier(*this); }

  // The applier's answer without its count, for a pass whose counts nobody reads:
  // mapper(value) is the value to write for value. Valid while the lookup lives.
  class TMapper {
   public:
    std::uint16_t operator()(std::uint32_t value) const {
      return static_cast<std::uint16_t>(value ^ FEntries[value]);
    }

   private:
    friend class TRuleLookup;
    explicit TMapper(const std::uint32_t* entries) : FEntries(entries) {}
    const std::uint32_t* FEntries;
  };
  TMapper Mapper() const { return TMapper(FEntries); }

  // "old->new=count" for every rule that changed something, in the order of its first change:
  // the lines that keeping a name=value list of the keys "old->new" and adding one per change
  // would hold.
  std::vector<std::string> CountLines() const;
  // The same lines appended to lines, and how many there are: the summary gathers the lines of
  // all layers in one list without a list per layer in between.
  void AppendCountLines(std::vector<std::string>& lines) const;
  std::size_t CountLineCount() const { return FOrder.size(); }
  // Whether a rule that matched a cell wrote a value other than the one it read, comparing the
  // bits of valueMask (0xFF for a wall half, 0xFFFF for the other layers): a map whose lookups
  // all say no came out as it went in.
  bool ChangedAnyValue(std::uint32_t valueMask) const;

 private:
  // An entry per value: the bits to flip in the value to get the value to write (0 where no
  // rule matches), kHasRule where a rule matches, kUnchanged until that rule first changes a
  // cell, and kWide where its NewNumber is no value from 0 to 65535 (the flip cannot tell it).
  // Zero is a value without a rule, so all tables start as zeroed memory from the system: a run
  // over a small map touches only the few pages its values fall in.
  static constexpr std::uint32_t kFlipMask = 0xFFFF;
  static constexpr std::uint32_t kHasRule = 1u << 16;
  static constexpr std::uint32_t kUnchanged = 1u << 17;
  static constexpr std::uint32_t kWide = 1u << 18;

  // The whole NewNumber of the rule for value, which has one.
  std::int32_t NewNumber(std::uint32_t value) const {
    const std::uint32_t entry = FEntries[value];
    if ((entry & kWide) != 0) return static_cast<std::int32_t>(FNewNumbers[value]);
    return static_cast<std::int32_t>((value ^ entry) & kFlipMask);
  }
  // Lays the three tables out in table (or a block of the lookup's own), for ruleCount rules.
  void PlaceTables(std::size_t valueCount, std::uint32_t* table, std::size_t ruleCount);
  // Enters rule unless an upper rule has its OldNumber or the OldNumber is no value of the layer.
  void Add(const TRenumberRule& rule, std::size_t valueCount);
  // Keeps value as the next in the order of first changes.
  void NoteFirstChange(std::uint32_t value);

  // The block of the three tables below (each valueCount long) where the lookup owns it.
  TPageBlock FTable;
  std::uint32_t* FEntries = nullptr;
  // The whole NewNumber (its bits) of each value whose rule's NewNumber is wide; the other
  // entries stay untouched.
  std::uint32_t* FNewNumbers = nullptr;
  // The changes of each value. A layer holds at most 2^31 - 1 bytes, so no tally overflows.
  std::uint32_t* FTallies = nullptr;
  // The values that changed, in the order of their first change.
  std::vector<std::uint32_t> FOrder;
};

// The count key of a rule applied to oldValue: "12->40".
std::string CountKey(std::int32_t oldValue, std::int32_t newNumber);

}  // namespace tolvane
