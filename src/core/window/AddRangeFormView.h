// IAddRangeFormView: the "Add Range" dialog as a toolkit shows it.
#pragma once

#include <string>

#include "window/WindowView.h"

namespace tolvane {

class TSpinEdit;

// The "Add Range" dialog as a toolkit shows it. Controls are found by their design names.
class IAddRangeFormView : public IWindowView {
 public:
  // The number box of that name; it must be one of the dialog's.
  virtual TSpinEdit& SpinEdit(const std::string& name) = 0;
  // Whether the radio button of that name is checked, and checking one (which unchecks the others
  // of its group box).
  virtual bool Checked(const std::string& name) const = 0;
  virtual void Check(const std::string& name) = 0;
  // Moves the window's outer top left corner to (left, top).
  virtual void MoveTo(int left, int top) = 0;
  // Ends the dialog's modal show (the modal show returns once the handler is over).
  virtual void CloseModal() = 0;
};

}  // namespace tolvane
