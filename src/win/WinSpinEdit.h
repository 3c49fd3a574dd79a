// TWinSpinEdit: a number box on the Windows API, an edit field with an up-down control at its
// right edge.
#pragma once

#include <string>

#include "WinApi.h"
#include "window/SpinEdit.h"

namespace tolvane {

class TUiMetrics;

// The system controls of one number box, which is the core's TSpinEdit (value, setting,
// stepping). The edit field raises EN_CHANGE on every change of its text,
// typed or set; the arrows and the Up and Down keys reach Step through the up-down's
// UDN_DELTAPOS. The controls belong to their window, which destroys them.
class TWinSpinEdit : public TSpinEdit {
 public:
  // Narrows edit (made at the box's full bounds) to make room for an up-down at its right, which
  // takes the keys Up and Down of the field too, and writes the initial value 0.
  TWinSpinEdit(HWND edit, const TUiMetrics& metrics);

  HWND Edit() const { return FEdit; }
  HWND UpDown() const { return FUpDown; }

  // TSpinEdit
  std::string Text() const override;
  void SetText(const std::string& text) override;

  // The up-down's request to step by delta (+1 up, -1 down): steps the value where that stays in
  // range and selects the field's text. Returns nonzero, the answer to UDN_DELTAPOS that keeps
  // the up-down's own position, which means nothing here.
  LRESULT Step(int delta);

 private:
  HWND FEdit;
  HWND FUpDown = nullptr;
};

}  // namespace tolvane
