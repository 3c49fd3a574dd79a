// The first-match lookup of one rule table, built once so that the per-cell pass never walks the
// rule list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "run/RenumberRules.h"

namespace tolvane {

// For every value a layer can hold (0 to valueCount - 1), the index of the first rule of a table
// whose OldNumber equals it, or kNoRule. Rules whose OldNumber lies outside that range never match.
// The answer equals that of walking the table from the top and stopping at the first match.
class TRuleLookup {
 public:
  static constexpr std::int32_t kNoRule = -1;
  // Values of a 16-bit layer and of one wall half.
  static constexpr std::size_t kWordValues = 65536;
  static constexpr std::size_t kByteValues = 256;

  TRuleLookup(const TRenumberRules& rules, std::size_t valueCount);

  // The index of the first rule for value, or kNoRule; value must be below the value count.
  std::int32_t Find(std::uint32_t value) const { return FFirstRule[value]; }

 private:
  std::vector<std::int32_t> FFirstRule;
};

}  // namespace tolvane
