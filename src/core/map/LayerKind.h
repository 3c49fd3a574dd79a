// The five layers of a map: their kinds, the order the rules name them in, the order a map file
// stores them in, the numbers their places hold and their names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

// The highest number a place of the layer holds: 255 for a wall half, 65535 for the others.
constexpr std::int32_t HighestNumber(TLayerKind kind) {
  return kind == TLayerKind::Walls ? 255 : 65535;
}

// How many numbers a place of the layer holds: 0 to HighestNumber.
constexpr std::size_t LayerValueCount(TLayerKind kind) {
  return static_cast<std::size_t>(HighestNumber(kind)) + 1;
}

// The layer's name in messages, reports, inventories and findings: "objects", "floors",
// "walls", "regions", "effects".
constexpr const char* LayerWord(TLayerKind kind) {
  constexpr std::array<const char*, kLayerCount> kWords = {"objects", "floors", "walls", "regions",
                                                           "effects"};
  return kWords[static_cast<std::size_t>(kind)];
}

// The layer's name as a title: "Objects" and so on.
constexpr const char* LayerTitle(TLayerKind kind) {
  constexpr std::array<const char*, kLayerCount> kTitles = {"Objects", "Floors", "Walls", "Regions",
                                                            "Effects"};
  return kTitles[static_cast<std::size_t>(kind)];
}

}  // namespace tolvane
