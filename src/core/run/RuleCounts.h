// The count list of one layer: how many cells (wall halves) each rule of its table changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "run/RenumberRules.h"

namespace tolvane {

// Counts per rule during the pass and gives the count lines at the end. The lines equal those of
// keeping a name=value list with the key "old->new" and adding one per change: one line per
// key, in the order in which the keys first occurred.
class TRuleCounts {
 public:
  // Counts for the rules of rules, which must outlive this object.
  explicit TRuleCounts(const TRenumberRules& rules);

  // One more change by rule ruleIndex (an index into the table).
  void Count(std::int32_t ruleIndex) {
    std::uint64_t& count = FCounts[static_cast<std::size_t>(ruleIndex)];
    if (count++ == 0) FOrder.push_back(ruleIndex);
  }

  // "old->new=count" for every rule that changed something, in order of its first change.
  // A rule only applies to cells holding its OldNumber, so old is that number.
  std::vector<std::string> Lines() const;

 private:
  const TRenumberRules& FRules;
  std::vector<std::uint64_t> FCounts;
  std::vector<std::int32_t> FOrder;
};

// The count key of a rule applied to oldValue: "12->40".
std::string CountKey(std::int32_t oldValue, std::int32_t newNumber);

}  // namespace tolvane
