// The rules the pictures of the rule check show: the example rules with a few that a maker might
// get wrong, the same in both editions' pictures.
#pragma once

#include "run/RuleLists.h"

namespace tolvane::testing {

// Adds to lists (the example rules) a rule that writes beyond the objects' numbers, one with a
// space after a number, a floor rule and a wall rule that changes nothing.
inline void AddDoubtfulRules(TRuleLists& lists) {
  lists[TLayerKind::Objects].push_back("316->65536");
  lists[TLayerKind::Objects].push_back("12 ->41");
  lists[TLayerKind::Floors].push_back("1->30");
  lists[TLayerKind::Walls].push_back("7->7");
}

}  // namespace tolvane::testing
