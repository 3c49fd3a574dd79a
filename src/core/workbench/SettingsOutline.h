// A settings file as its reader takes it, line by line: which lines each rule list gets, and what
// the reader did with the lines it took for no rule.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "run/RuleLists.h"
#include "workbench/Finding.h"

namespace tolvane {

// The outline of one settings file. Its lists are the ones ReadSettingsFile fills, line for line,
// each line with its number in the file (from 1), and its findings tell, at the line they are
// about, what the reader ignored or took otherwise than a maker would expect: a file that is no
// settings file, an unknown section title and its lines, lines outside every section, a section
// without "<END>", a section given twice.
class TSettingsOutline {
 public:
  // Reads the file; fails as ReadSettingsFile does when it cannot be opened or is too large.
  static TSettingsOutline OfFile(const std::string& fileName);

  // The file's lines that the layer's list gets, by their numbers in the file, in order.
  const std::vector<std::size_t>& ListLines(TLayerKind kind) const {
    return FListLines[static_cast<std::size_t>(kind)];
  }
  // The text of the file's line number (from 1).
  std::string_view Line(std::size_t number) const { return FLines[number - 1]; }
  // The lines of the layer's list, as views of the outline's text.
  std::vector<std::string_view> ListTexts(TLayerKind kind) const;
  // The findings about the file's shape, in the order of their lines.
  const TFindings& Findings() const { return FFindings; }

 private:
  class TReader;
  friend class TReader;

  std::vector<std::string> FLines;
  std::array<std::vector<std::size_t>, kLayerCount> FListLines;
  TFindings FFindings;
};

}  // namespace tolvane
