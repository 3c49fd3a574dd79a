// The rule lists' lookups for a DragonSpeak script.
#include "dragonspeak/DsLayerRules.h"

namespace tolvane {

TDsLayerRules::TDsLayerRules(const TRuleLists& lists) {
  for (const TLayerKind kind : kLayerKinds) {
    const std::size_t index = static_cast<std::size_t>(kind);
    const std::size_t values = LayerValueCount(kind);
    // mask keeps only the bits the map stores: if it were 65535, a rule 1->65537 would store 1 and
    // change nothing.
    const auto mask = static_cast<std::uint32_t>(HighestNumber(kind));
    FLookups[index] = std::make_unique<TRuleLookup>(lists[kind], values, nullptr);
    // Each old number once, with the rule the lookup took for it.
    std::vector<bool> seen(values, false);
    for (const std::string_view line : lists[kind]) {
      const TRenumberRule rule = ParseRuleLine(line);
      // Rules with a negative old number or one past the layer's values give no change entry.
      if (rule.OldNumber < 0 || static_cast<std::size_t>(rule.OldNumber) >= values) continue;
      const auto old = static_cast<std::uint32_t>(rule.OldNumber);
      if (seen[old]) continue;
      seen[old] = true;
      const std::uint32_t stored = static_cast<std::uint32_t>(rule.NewNumber) & mask;
      if (stored != old) FChanging[index].push_back({old, stored});
    }
  }
}

bool TDsLayerRules::AnyChanged() const {
  for (const TLayerKind kind : kLayerKinds) {
    if (Changed(kind)) return true;
  }
  return false;
}

std::optional<std::uint32_t> TDsLayerRules::NewNumber(TLayerKind kind, std::uint32_t value) const {
  const std::size_t index = static_cast<std::size_t>(kind);
  // A value outside the layer reads the same as a number no rule changes.
  if (value >= LayerValueCount(kind)) return std::nullopt;
  const std::optional<std::int32_t> found = FLookups[index]->Find(value);
  if (!found) return std::nullopt;
  const std::uint32_t stored =
      static_cast<std::uint32_t>(*found) & static_cast<std::uint32_t>(HighestNumber(kind));
  // A rule that masks back to its own number counts as no change, as in the constructor.
  if (stored == value) return std::nullopt;
  return stored;
}

bool TDsLayerRules::TouchesRange(TLayerKind kind, std::uint32_t first, std::uint32_t last) const {
  for (const TChange& change : Changing(kind)) {
    // Either end counts: for range 10..20, a rule 5->15 touches it through its new number and
    // 15->5 through its old.
    if ((change.Old >= first && change.Old <= last) || (change.New >= first && change.New <= last))
      return true;
  }
  return false;
}

}  // namespace tolvane
