// The five rule lists (objects, floors, walls, regions, effects): the lines the user keeps,
// one list per layer, in the order the rule lists, settings files and logs use.
#pragma once

#include <array>
#include <cstddef>

#include "map/LayerKind.h"
#include "run/RuleList.h"

namespace tolvane {

// The five rule lists, indexed by layer.
struct TRuleLists {
  std::array<TRuleList, kLayerCount> Lists;

  TRuleList& operator[](TLayerKind kind) { return Lists[static_cast<std::size_t>(kind)]; }
  const TRuleList& operator[](TLayerKind kind) const {
    return Lists[static_cast<std::size_t>(kind)];
  }
  void Clear() {
    for (TRuleList& list : Lists) list.clear();
  }
  bool operator==(const TRuleLists& other) const { return Lists == other.Lists; }
};

}  // namespace tolvane
