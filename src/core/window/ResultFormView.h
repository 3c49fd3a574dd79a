// IResultFormView: the results dialog as a toolkit shows it.
#pragma once

#include <string>
#include <vector>

#include "window/WindowView.h"

namespace tolvane {

// The results dialog as a toolkit shows it.
class IResultFormView : public IWindowView {
 public:
  // Replaces the lines of Memo1.
  virtual void SetMemoLines(const std::vector<std::string>& lines) = 0;
  // Moves the window's outer top left corner to (left, top).
  virtual void MoveTo(int left, int top) = 0;
};

}  // namespace tolvane
