// The per-cell pass: table lookups in the order of the cells and layers.
#include "run/RenumberPass.h"

namespace tolvane {

using TEntryKind = TDetailedLog::TEntryKind;

// The accessors and the log kind of one 16-bit layer.
struct TRenumberPass::TWordLayer {
  TLayerKind Kind;
  TEntryKind Entry;
  std::uint16_t (TFurcMapReader::*Get)(std::int32_t, std::int32_t) const;
  void (TFurcMapReader::*Set)(std::int32_t, std::int32_t, std::uint16_t);
};

TRenumberPass::TRenumberPass(const TRuleTables& tables) {
  FLayers.reserve(kLayerCount);
  for (TLayerKind kind : kLayerKinds) {
    const bool walls = kind == TLayerKind::Walls;
    FLayers.emplace_back(tables[kind], walls ? TRuleLookup::kByteValues : TRuleLookup::kWordValues);
  }
}

void TRenumberPass::Run(TFurcMapReader& map, TDetailedLog* log) {
  FLog = log;
  for (std::int32_t x = 0; x < map.Width(); x += 2) {
    for (std::int32_t y = 0; y < map.Height(); ++y) RenumberCell(map, x, y);
  }
  FLog = nullptr;
}

TLayerCountLines TRenumberPass::CountLines() const {
  TLayerCountLines lines;
  for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
    lines[layer] = FLayers[layer].Counts.Lines();
  }
  return lines;
}

void TRenumberPass::RenumberCell(TFurcMapReader& map, std::int32_t x, std::int32_t y) {
  static constexpr TWordLayer kObjects{TLayerKind::Objects, TEntryKind::Object,
                                       &TFurcMapReader::GetObject, &TFurcMapReader::SetObject};
  static constexpr TWordLayer kFloors{TLayerKind::Floors, TEntryKind::Floor,
                                      &TFurcMapReader::GetFloor, &TFurcMapReader::SetFloor};
  static constexpr TWordLayer kRegions{TLayerKind::Regions, TEntryKind::Region,
                                       &TFurcMapReader::GetRegion, &TFurcMapReader::SetRegion};
  static constexpr TWordLayer kEffects{TLayerKind::Effects, TEntryKind::Effect,
                                       &TFurcMapReader::GetEffect, &TFurcMapReader::SetEffect};
  RenumberWord(kObjects, map, x, y);
  RenumberWord(kFloors, map, x, y);
  RenumberWall(map, x, y);
  RenumberWord(kRegions, map, x, y);
  RenumberWord(kEffects, map, x, y);
}

void TRenumberPass::RenumberWord(const TWordLayer& layer, TFurcMapReader& map, std::int32_t x,
                                 std::int32_t y) {
  TLayerState& state = State(layer.Kind);
  const std::uint16_t value = (map.*layer.Get)(x, y);
  const std::int32_t rule = state.Lookup.Find(value);
  if (rule == TRuleLookup::kNoRule) return;
  const std::int32_t newNumber = state.Rules[static_cast<std::size_t>(rule)].NewNumber;
  (map.*layer.Set)(x, y, static_cast<std::uint16_t>(newNumber));
  Record(state, layer.Entry, rule, value, x, y);
}

void TRenumberPass::RenumberWall(TFurcMapReader& map, std::int32_t x, std::int32_t y) {
  // Both halves are looked up by the value read, so the NW change never feeds the NE lookup.
  const std::uint16_t read = map.GetWall(x, y);
  std::uint16_t wall = read;
  RenumberWallHalf(TEntryKind::WallNW, 0, static_cast<std::uint8_t>(read & 0xFF), wall, map, x, y);
  RenumberWallHalf(TEntryKind::WallNE, 8, static_cast<std::uint8_t>(read >> 8), wall, map, x, y);
}

void TRenumberPass::RenumberWallHalf(TEntryKind entry, int shift, std::uint8_t half,
                                     std::uint16_t& wall, TFurcMapReader& map, std::int32_t x,
                                     std::int32_t y) {
  TLayerState& state = State(TLayerKind::Walls);
  const std::int32_t rule = state.Lookup.Find(half);
  if (rule == TRuleLookup::kNoRule) return;
  const std::int32_t newNumber = state.Rules[static_cast<std::size_t>(rule)].NewNumber;
  const unsigned keep = ~(0xFFu << shift);
  wall = static_cast<std::uint16_t>((wall & keep) | ((newNumber & 0xFFu) << shift));
  map.SetWall(x, y, wall);
  Record(state, entry, rule, half, x, y);
}

void TRenumberPass::Record(TLayerState& state, TEntryKind entry, std::int32_t ruleIndex,
                           std::uint16_t oldValue, std::int32_t x, std::int32_t y) {
  state.Counts.Count(ruleIndex);
  if (FLog != nullptr) {
    FLog->Append(entry, oldValue, state.Rules[static_cast<std::size_t>(ruleIndex)].NewNumber, x, y);
  }
}

}  // namespace tolvane
