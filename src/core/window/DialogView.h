// IDialogView: a dialog window of a toolkit, as the core shows it.
#pragma once

#include "window/WindowView.h"

namespace tolvane {

// A dialog of a toolkit: a window the core places and shows modally.
class IDialogView : public IWindowView {
 public:
  // Moves the window's outer top left corner to (left, top).
  virtual void MoveTo(int left, int top) = 0;
  // Shows the dialog modally over its owner; returns once it is closed.
  virtual void RunModal() = 0;
};

}  // namespace tolvane
