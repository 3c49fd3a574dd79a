// The five rule lists (objects, floors, walls, regions, effects): the lines the user keeps,
// one list per layer, in the order the rule lists, settings files and logs use.
#pragma once

#include <array>
#include <cstddef>

#include "run/RuleList.h"

namespace tolvane {

// The layers in rule order. (The map file stores floors first; see map/FurcUtils2.h.)
enum class TLayerKind { Objects, Floors, Walls, Regions, Effects };

inline constexpr std::size_t kLayerCount = 5;
inline constexpr std::array<TLayerKind, kLayerCount> kLayerKinds = {
    TLayerKind::Objects, TLayerKind::Floors, TLayerKind::Walls, TLayerKind::Regions,
    TLayerKind::Effects};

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
