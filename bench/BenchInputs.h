// Large generated inputs for the benchmarks: maps whose cells mostly match, and rule lists.
#pragma once

#include <cstdint>
#include <string>

#include "run/RuleLists.h"

namespace tolvane::bench {

// The five rule lists, each with the same rulesPerLayer lines "i->i+1" for i = 0, 1, 2, ...
TRuleLists MakeRuleLists(int rulesPerLayer);

// Writes the lists as a settings file ("QUENZ1", "Tolvane 1.20", five sections), so that the
// command line can run the same rules.
void WriteRuleFile(const std::string& fileName, const TRuleLists& lists);

// What a generated map holds.
struct TMapShape {
  std::int32_t Width = 0;   // cell columns, the header's width
  std::int32_t Height = 0;  // rows
  // Share of 16-bit cells whose value lies below MatchBelow (and so matches the rules of a list
  // of at least MatchBelow lines); the others lie from MatchBelow to 65535. Wall halves take any
  // value from 0 to 255.
  int MatchPercent = 90;
  int MatchBelow = 1000;
  std::uint32_t Seed = 1;
};

// Writes a map file of the given shape with all five layers (2 x Width x Height bytes each).
void WriteBenchMap(const std::string& fileName, const TMapShape& shape);

}  // namespace tolvane::bench
