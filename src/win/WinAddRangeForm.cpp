// TWinAddRangeForm: the "Add Range" dialog on the Windows API.
#include "WinAddRangeForm.h"

#include "window/AddRangeForm.h"
#include "window/AddRangeFormDesign.h"

namespace tolvane {

TWinAddRangeForm::TWinAddRangeForm(TAddRangeForm& form, HWND owner, IDialogs& dialogs,
                                   const TUiMetrics& metrics)
    : TWinModalDialog(dialogs, metrics), FForm(form) {
  // The dialog window must exist before AddControl places its children in it.
  CreateDialogWindow(kAddRangeForm, owner);
  for (const TControlDesign<TAddRangeForm>& row : AddRangeFormControls()) {
    const TWinControl control = AddControl(row.Name, row.Kind, row.Caption, row.Bounds, row.Parent);
    if (row.Kind == TControlKind::SpinEdit) {
      // Only spin-edit rows get a wrapper, keyed by design name. SpinEdit(name) uses at, so any
      // other name throws std::out_of_range.
      FSpinEdits[row.Name] = std::make_unique<TWinSpinEdit>(control.Window, metrics);
    }
  }
}

bool TWinAddRangeForm::Checked(const std::string& name) const {
  return SendMessageW(Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TWinAddRangeForm::Check(const std::string& name) {
  // The radio buttons of one group box: the one named checked, the others not.
  const std::string& group = FindDesign(AddRangeFormControls(), name)->Parent;
  for (const TControlDesign<TAddRangeForm>& row : AddRangeFormControls()) {
    if (row.Kind != TControlKind::RadioButton || row.Parent != group) continue;
    // Only radio buttons that share the named button's group box are touched.
    SendMessageW(Control(row.Name), BM_SETCHECK, row.Name == name ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

LRESULT TWinAddRangeForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // The low word of wParam is the control id, which maps to a design row; the high word is the
    // notification code.
    const auto* row = ControlRowOf(AddRangeFormControls(), LOWORD(wParam));
    if (row != nullptr && row->Kind == TControlKind::Button && HIWORD(wParam) == BN_CLICKED &&
        row->Click != nullptr) {
      FForm.Fire(row->Click);
    }
    // Every WM_COMMAND ends here with 0, so commands from rows that are not buttons never reach
    // the base handler.
    return 0;
  }
  if (message == WM_NOTIFY) {
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
    const auto* row = ControlRowOf(AddRangeFormControls(), static_cast<int>(header.idFrom));
    if (header.code != UDN_DELTAPOS || row == nullptr || row->Kind != TControlKind::SpinEdit) {
      return 0;
    }
    // Step's result goes back to the up-down control; for UDN_DELTAPOS, a nonzero result stops the
    // control from changing its own position.
    return FSpinEdits.at(row->Name)->Step(reinterpret_cast<const NMUPDOWN&>(header).iDelta);
  }
  // All other messages, including the close button, go to the modal dialog's base handling.
  return TWinModalDialog::HandleMessage(message, wParam, lParam);
}

}  // namespace tolvane
