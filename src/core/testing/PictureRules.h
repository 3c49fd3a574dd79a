// The rules the pictures in docs/ show, the same on every system, so that the pictures of the
// Qt window and of the Windows window can be laid side by side.
#pragma once

#include "run/RuleLists.h"

namespace tolvane::testing {

inline TRuleLists PictureRules() {
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"5->9", "12->40", "7->1023"};
  lists[TLayerKind::Floors] = {"2->4", "31->32"};
  lists[TLayerKind::Walls] = {"5->6"};
  lists[TLayerKind::Regions] = {"1->3"};
  lists[TLayerKind::Effects] = {"9->0", "14->15"};
  return lists;
}

}  // namespace tolvane::testing
