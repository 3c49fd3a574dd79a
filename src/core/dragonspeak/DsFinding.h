// One finding about a DragonSpeak script under a set of rules, and its line of text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/LayerKind.h"

namespace tolvane {

enum class TDsFindingKind : std::uint8_t {
  Rewritable,   // a plain number the rules change, safe to rewrite
  TooHigh,      // the same, but its new number is 50000 or more (read as a variable)
  OutOfStep,    // the same, in a statement not read in step
  NotANumber,   // a variable, text or message where a changed layer's number stands
  Range,        // a range the rules change numbers in or into
  Threshold,    // "numbered # and higher" on a changed layer
  Arithmetic,   // a number added to or taken from a changed layer's number
  Copy,         // a changed layer's number copied into a variable
  WallShape,    // a wall shape or texture while the walls change
  UnknownLine,  // a line the catalogue does not know, while a layer changes
  IndentedComment,
  UnclosedText,
};

// What a finding says and where. Offsets are bytes of the script it was found in, which is at
// most kMaxDsScriptBytes long (32 bits hold them: a large script has hundreds of thousands of
// findings).
struct TDsFinding {
  std::uint32_t Line = 0;
  // The statement's head, as spans of its digits.
  std::uint32_t CategoryBegin = 0, CategoryEnd = 0;
  std::uint32_t NumberBegin = 0, NumberEnd = 0;
  // The parameter's bytes (its digits, or the variable, text or message).
  std::uint32_t Begin = 0, End = 0;
  // The new number as the map stores it; for a range its ends, smaller first.
  std::uint32_t NewNumber = 0;
  std::uint32_t RangeFirst = 0, RangeLast = 0;
  TLayerKind Layer = TLayerKind::Objects;
  TDsFindingKind Kind = TDsFindingKind::Rewritable;
  // The parameter's place (from 1), and for a range the place of its second end.
  std::uint8_t Place = 0;
  std::uint8_t LastPlace = 0;
  // 'W' (a wall shape) or 'T' (a wall texture) for a wall finding.
  char WallKind = 'W';

  // Whether the finding only notes how the script reads, whatever the rules.
  bool IsNote() const {
    return Kind == TDsFindingKind::IndentedComment || Kind == TDsFindingKind::UnclosedText;
  }
};

// The numbers above which the game's compiled form reads a number as a variable.
inline constexpr std::uint32_t kDsVariableNumbers = 50000;

// Appends "FILE:LINE: warning: text" (or "note:") for finding of script to out: a Rewritable
// finding is a note once rewritten, a warning before; the reader's notes are notes.
void AppendDsFindingLine(std::string& out, const std::string& fileName, std::string_view script,
                         const TDsFinding& finding, bool rewritten);

}  // namespace tolvane
