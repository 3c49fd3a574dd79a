// Floods of notes told as what they are: a shifted block of rules notes every one of its rules,
// and a reversal of a whole layer hundreds of thousands.
#pragma once

#include <cstddef>
#include <functional>

#include "workbench/Finding.h"

namespace tolvane {

// Consecutive notes of one kind about one list, told as one note at the first one's line:
// "lines 5-204: 200 rules move a number onto one that a later rule moves on; a run does not
// chain them". A note alone, and every warning, is told as it is. Keeps one group at a time,
// whatever the number of findings.
class TNoteGroups {
 public:
  explicit TNoteGroups(std::function<void(const TFinding&)> take) : FTake(std::move(take)) {}

  // Takes the next finding, in the order they are told (line order).
  void Add(const TFinding& finding);
  // Tells the group still open; once, after the last finding.
  void Finish();

 private:
  bool Joins(const TFinding& finding) const;
  void Open(const TFinding& finding);
  void TellOpen();

  std::function<void(const TFinding&)> FTake;
  bool FOpen = false;
  TFinding FFirst{TFindingCode::Unchanged, 0, {}, std::nullopt, 0};
  std::size_t FCount = 0;
  std::size_t FLastLine = 0;
  // Where the rules that the group's NoChain notes name stand: below or above their own.
  bool FLater = false;
  bool FEarlier = false;
  // The grouped note being told, its text's room kept from one to the next.
  TFinding FGroup{TFindingCode::Unchanged, 0, {}, std::nullopt, 0};
};

// The findings with their floods of notes grouped, as TNoteGroups tells them.
TFindings GroupNotes(const TFindings& findings);

}  // namespace tolvane
