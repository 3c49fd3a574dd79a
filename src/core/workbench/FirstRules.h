// Which line of a rule list the run applies to each number of a layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "run/RenumberRules.h"

namespace tolvane {

// The lines of one rule list read as the run reads them, and for every number of the layer
// (0 to valueCount - 1) the first line whose rule has it as OldNumber: the rule the run applies
// to a place holding it. A line that does not convert covers nothing (a run would stop at it).
// The lines are views: what they view must outlive the object.
class TFirstRules {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  TFirstRules(std::vector<std::string_view> lines, std::size_t valueCount);

  const std::vector<std::string_view>& Lines() const { return FLines; }
  // The index of the line that covers value, or kNone. value must be below valueCount.
  std::size_t LineOf(std::uint32_t value) const { return FFirstLine[value]; }

 private:
  std::vector<std::string_view> FLines;
  std::vector<std::size_t> FFirstLine;
};

// The views of a rule list's lines, for TFirstRules.
std::vector<std::string_view> LineViews(const TRuleList& list);

}  // namespace tolvane
