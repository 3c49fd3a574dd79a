// IListBoxView: a list box of rule lines as a toolkit shows it.
#pragma once

#include <string>
#include <vector>

#include "run/RuleList.h"

namespace tolvane {

// A list box of text lines with at most one selected line.
class IListBoxView {
 public:
  virtual ~IListBoxView() = default;
  virtual std::vector<std::string> Lines() const = 0;
  // Replaces every line; afterwards no line is selected.
  virtual void SetLines(const TRuleList& lines) = 0;
  // The selected line's index, or -1 when no line is selected.
  virtual int SelectedIndex() const = 0;
  virtual void Append(const std::string& line) = 0;
  // Deletes line index (which must exist); the others keep their order and none is selected.
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
};

}  // namespace tolvane
