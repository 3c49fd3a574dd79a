// One finding of the rule check: what would surprise the maker, and where it stands.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "run/RuleLists.h"

namespace tolvane {

// What a finding is about. Warnings: the rules will not do what they say; notes: they will, in a
// way that is easy to overlook.
enum class TFindingCode {
  // Warnings.
  NotARule,          // a line that does not convert: a run stops there
  OldOutOfRange,     // an old number no place of the layer holds: never matches
  NewOutOfRange,     // a new number beyond the layer's numbers: writes its low bits
  SecondRule,        // a second rule for the same old number: never fires
  NotASettingsFile,  // the settings file is none: no rules are loaded
  UnknownSection,    // a section title that names no layer: it and its lines are ignored
  OutsideSection,    // lines outside every section: ignored
  MissingEnd,        // a section without "<END>": it takes the lines after it
  SecondSection,     // a section given twice: only the first counts
  // Notes.
  Unchanged,  // n->n: changes nothing
  TopNumber,  // -1 as a new number: writes the top number
  NoChain,    // a new number that is another rule's old number: rules do not chain
  NotInMaps,  // an old number that occurs in none of the maps
};

enum class TFindingSeverity { Warning, Note };

struct TFinding {
  TFindingCode Code;
  // The line it is about, from 1: of the settings file, or of the rule list in the window.
  std::size_t Line = 0;
  std::string Text;
  // The rule list it is about, where it is about one.
  std::optional<TLayerKind> Layer;
  // The line of the other rule a note names (for NoChain, the rule that would change what this
  // one writes), else 0.
  std::size_t Related = 0;

  TFindingSeverity Severity() const {
    return Code >= TFindingCode::Unchanged ? TFindingSeverity::Note : TFindingSeverity::Warning;
  }
};

using TFindings = std::vector<TFinding>;

// "warning" or "note".
const char* SeverityWord(TFindingSeverity severity);

// Whether any finding is a warning.
bool HasWarning(const TFindings& findings);

// A finding as compilers print one: "FILE:LINE: warning: text", so that editors jump there.
std::string FindingLine(const std::string& fileName, const TFinding& finding);
// The same line appended to text, without a line end.
void AppendFindingLine(std::string& text, const std::string& fileName, const TFinding& finding);
// A finding about the window's rule lists: "Objects, line 3: warning: text".
std::string ListFindingLine(const TFinding& finding);

}  // namespace tolvane
