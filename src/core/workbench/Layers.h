// What the workbench says about a layer: its name in reports and the numbers its places hold.
#pragma once

#include <array>
#include <cstddef>

#include "run/RuleLists.h"
#include "run/RuleLookup.h"

namespace tolvane {

// The layer's name in reports, inventories and findings: "objects", "floors", "walls",
// "regions", "effects".
inline const char* LayerWord(TLayerKind kind) {
  static constexpr std::array<const char*, kLayerCount> kWords = {"objects", "floors", "walls",
                                                                  "regions", "effects"};
  return kWords[static_cast<std::size_t>(kind)];
}

// The layer's name as a title: "Objects" and so on.
inline const char* LayerTitle(TLayerKind kind) {
  static constexpr std::array<const char*, kLayerCount> kTitles = {"Objects", "Floors", "Walls",
                                                                   "Regions", "Effects"};
  return kTitles[static_cast<std::size_t>(kind)];
}

// How many numbers a place of the layer holds: 0 to 65535, or 0 to 255 for a wall half.
inline std::size_t LayerValueCount(TLayerKind kind) {
  return kind == TLayerKind::Walls ? TRuleLookup::kByteValues : TRuleLookup::kWordValues;
}

}  // namespace tolvane
