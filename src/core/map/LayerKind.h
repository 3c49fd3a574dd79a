// The five layers of a map: their kinds, the order the rules name them in and the order a map
// file stores them in.
#pragma once

#include <array>
#include <cstddef>

namespace tolvane {

// The layers in rule order: the order of the rule lists, settings files, logs and the pass.
enum class TLayerKind { Objects, Floors, Walls, Regions, Effects };

inline constexpr std::size_t kLayerCount = 5;
inline constexpr std::array<TLayerKind, kLayerCount> kLayerKinds = {
    TLayerKind::Objects, TLayerKind::Floors, TLayerKind::Walls, TLayerKind::Regions,
    TLayerKind::Effects};

// The layers in the order a map file stores them, after the header.
inline constexpr std::array<TLayerKind, kLayerCount> kFileLayerOrder = {
    TLayerKind::Floors, TLayerKind::Objects, TLayerKind::Walls, TLayerKind::Regions,
    TLayerKind::Effects};

// Whether every map file holds the layer; the region and effect layers are missing from older
// maps, which then read as all zero.
constexpr bool IsAlwaysStored(TLayerKind kind) {
  return kind != TLayerKind::Regions && kind != TLayerKind::Effects;
}

}  // namespace tolvane
