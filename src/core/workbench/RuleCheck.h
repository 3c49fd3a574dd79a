// The rule check: what in a rule set would surprise the maker, said before a run and never
// stopping one.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "run/RuleLists.h"
#include "workbench/Finding.h"
#include "workbench/MapInventory.h"
#include "workbench/SettingsOutline.h"

namespace tolvane {

// The numbers that occur in a set of maps, by layer.
class TNumbersInMaps {
 public:
  TNumbersInMaps();
  void Add(const TMapInventory& inventory);
  bool Occurs(TLayerKind kind, std::uint32_t value) const {
    return FOccurs[static_cast<std::size_t>(kind)][value];
  }

 private:
  std::array<std::vector<bool>, kLayerCount> FOccurs;
};

// Checks one rule list of layer kind: lines[i] is told as line numbers[i]. Warnings: a line that
// does not convert, an old number outside the layer's numbers, a new number outside them (with
// what is written instead; -1 is a note), a second rule for an old number. Notes: n->n, -1 as
// the new number, a new number that another rule takes as its old number (rules do not chain),
// and where maps is given an old number that occurs in none of them. Findings come in line order.
TFindings CheckRuleList(TLayerKind kind, const std::vector<std::string_view>& lines,
                        const std::vector<std::size_t>& numbers, const TNumbersInMaps* maps);

// The findings of the window's five lists, each line told by its place in its list (from 1),
// the lists in rule order.
TFindings CheckRuleLists(const TRuleLists& lists, const TNumbersInMaps* maps);

// The findings of a settings file: its shape and its five lists, told by the file's line
// numbers, in line order.
TFindings CheckSettingsFile(const TSettingsOutline& outline, const TNumbersInMaps* maps);

// The text when a check finds nothing.
inline constexpr const char* kNothingToReport = "The rules hold nothing to report.";

}  // namespace tolvane
