// The controls of a memo dialog (the results dialog, a report dialog) with their clicks bound,
// so that one toolkit class builds every such dialog from its design rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "window/ControlDesign.h"

namespace tolvane {

// One control of a memo dialog as a toolkit builds it: its design and what a click does.
struct TMemoDialogControl {
  std::string Name;
  TControlKind Kind;
  std::string Caption;
  TBounds Bounds;
  // A button that closes the dialog with the result OK.
  bool ClosesWithOk = false;
  // The click handler, run through the form's guard; empty for none.
  std::function<void()> Click;
};

// The rows of form's design, in tab order, each click bound to form's handler through its Fire.
template <class TForm, class TRows>
std::vector<TMemoDialogControl> BindMemoDialogControls(TForm& form, const TRows& rows) {
  std::vector<TMemoDialogControl> controls;
  for (const auto& row : rows) {
    TMemoDialogControl control{row.Name, row.Kind, row.Caption, row.Bounds, row.ClosesWithOk, {}};
    if (row.Click != nullptr) control.Click = [&form, handler = row.Click] { form.Fire(handler); };
    controls.push_back(std::move(control));
  }
  return controls;
}

}  // namespace tolvane
