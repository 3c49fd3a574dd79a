// The rule lists as a DragonSpeak script needs them: per layer, the new number of an old one as
// the run gives it, and whether the layer changes at all.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "run/RuleLists.h"
#include "run/RuleLookup.h"

namespace tolvane {

// The five rule lists read once. A rule changes a number when it is the first of its list for
// that old number (first match wins, as in a run) and the number it gives, as the map stores it
// (the low 16 bits, 8 for a wall), is another.
class TDsLayerRules {
 public:
  // Fails with EConvertError at the first rule line that does not convert, as a run does.
  explicit TDsLayerRules(const TRuleLists& lists);

  // Whether any rule of the layer changes a number.
  bool Changed(TLayerKind kind) const { return !Changing(kind).empty(); }
  bool AnyChanged() const;

  // The number the layer's rules give value, as the map stores it, where they change it.
  std::optional<std::uint32_t> NewNumber(TLayerKind kind, std::uint32_t value) const;

  // Whether a rule changes a number from first to last (in order) or gives one in it.
  bool TouchesRange(TLayerKind kind, std::uint32_t first, std::uint32_t last) const;

 private:
  // A rule that changes a number: its old number and the new one as the map stores it.
  struct TChange {
    std::uint32_t Old;
    std::uint32_t New;
  };
  const std::vector<TChange>& Changing(TLayerKind kind) const {
    return FChanging[static_cast<std::size_t>(kind)];
  }

  std::array<std::unique_ptr<TRuleLookup>, kLayerCount> FLookups;
  std::array<std::vector<TChange>, kLayerCount> FChanging;
};

}  // namespace tolvane
