// A settings file walked as its reader takes it, line by line: which lines each rule list gets,
// and what the reader did with the lines it took for no rule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "run/RuleLists.h"
#include "workbench/Finding.h"

namespace tolvane {

// What the walk over a settings file gives, in the order of the file: each line a rule list takes,
// and each finding about the file's shape once the walk knows it (a run of ignored lines is told
// where it ends, a missing "<END>" at the end of the file, each at the line it is about).
class ISettingsLineSink {
 public:
  virtual ~ISettingsLineSink() = default;
  // The layer's list takes the file's line number (from 1), whose text is a view that lasts for
  // the call only.
  virtual void ListLine(TLayerKind kind, std::size_t number, std::string_view text) = 0;
  virtual void ShapeFinding(TFinding finding) = 0;
  // What was given so far does not count: the file turned out to read as no lines (text after a
  // UTF-8 mark that is not UTF-8). A finding that says so follows.
  virtual void Restart() = 0;
};

// Walks the settings file line by line as its reader takes it, without keeping its lines; fails
// as ReadSettingsFile does when the file cannot be opened or is too large.
void WalkSettingsFile(const std::string& fileName, ISettingsLineSink& sink);

}  // namespace tolvane
