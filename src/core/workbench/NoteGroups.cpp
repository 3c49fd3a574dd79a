// Grouping consecutive notes of one kind.
#include "workbench/NoteGroups.h"

#include <string>

#include "map/LayerKind.h"

namespace tolvane {

namespace {

// What count rules of one kind of note have in common, after "N rules ".
std::string GroupedText(const TFinding& first, bool later, bool earlier) {
  // Only the four note codes get shared wording, which follows "N rules " and so uses plural
  // verbs.
  switch (first.Code) {
    case TFindingCode::Unchanged:
      return "change nothing (their places are still counted)";
    case TFindingCode::TopNumber:
      // A finding without a layer is worded as objects; for effects this gives 65535.
      return "write " + std::to_string(HighestNumber(first.Layer.value_or(TLayerKind::Objects))) +
             ", the top number";
    case TFindingCode::NoChain: {
      // Picks the word from the flags: related rules all below give "a later", all above "an
      // earlier", and both or neither "another" (swaps 1->2, 2->1 set both).
      const char* other = later && !earlier   ? "a later"
                          : earlier && !later ? "an earlier"
                                              : "another";
      return std::string("move a number onto one that ") + other +
             " rule moves on; a run does not chain them";
    }
    case TFindingCode::NotInMaps:
      return "match nothing: no map holds their old numbers";
    default:
      return first.Text;  // warnings are never grouped
  }
}

}  // namespace

// A note joins only if it comes after the group's last line with the same code and layer; lines
// may skip, but any other finding in between has already closed the group.
bool TNoteGroups::Joins(const TFinding& finding) const {
  return FOpen && finding.Severity() == TFindingSeverity::Note && finding.Code == FFirst.Code &&
         finding.Layer == FFirst.Layer && finding.Line > FLastLine;
}

void TNoteGroups::Add(const TFinding& finding) {
  if (Joins(finding)) {
    ++FCount;
    FLastLine = finding.Line;
  } else {
    // The open group is told before the new finding so the output stays in line order; a warning
    // then passes straight through.
    TellOpen();
    if (finding.Severity() != TFindingSeverity::Note) {
      FTake(finding);
      return;
    }
    Open(finding);
  }
  // The first note of a group sets the flags too, after Open has cleared them.
  if (finding.Code == TFindingCode::NoChain) {
    (finding.Related > finding.Line ? FLater : FEarlier) = true;
  }
}

void TNoteGroups::Finish() {
  TellOpen();
}

void TNoteGroups::Open(const TFinding& finding) {
  FOpen = true;
  FFirst.Code = finding.Code;
  FFirst.Line = finding.Line;
  FFirst.Text = finding.Text;
  FFirst.Layer = finding.Layer;
  FFirst.Related = finding.Related;
  FCount = 1;
  FLastLine = finding.Line;
  FLater = false;
  FEarlier = false;
}

void TNoteGroups::TellOpen() {
  if (!FOpen) return;
  FOpen = false;
  // A lone note is told with its own text, not as a group of one.
  if (FCount == 1) {
    FTake(FFirst);
    return;
  }
  FGroup.Code = FFirst.Code;
  FGroup.Line = FFirst.Line;
  FGroup.Layer = FFirst.Layer;
  // A group names no single related rule, so Related is 0.
  FGroup.Related = 0;
  FGroup.Text = "lines " + std::to_string(FFirst.Line) + "-" + std::to_string(FLastLine) + ": " +
                std::to_string(FCount) + " rules " + GroupedText(FFirst, FLater, FEarlier);
  FTake(FGroup);
}

TFindings GroupNotes(const TFindings& findings) {
  TFindings grouped;
  TNoteGroups groups([&grouped](const TFinding& finding) { grouped.push_back(finding); });
  for (const TFinding& finding : findings) groups.Add(finding);
  // Finish tells the last open group; without it a trailing group would be lost.
  groups.Finish();
  return grouped;
}

}  // namespace tolvane
