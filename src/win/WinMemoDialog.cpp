// TWinMemoDialog: a memo dialog on the Windows API.
#include "WinMemoDialog.h"

#include "WinControls.h"

namespace tolvane {

TWinMemoDialog::TWinMemoDialog(const TFormDesign& design, std::vector<TMemoDialogControl> controls,
                               HWND owner, IDialogs& dialogs, const TUiMetrics& metrics)
    : TWinModalDialog(dialogs, metrics), FRows(std::move(controls)) {
  CreateDialogWindow(design, owner);
  for (const TMemoDialogControl& row : FRows) {
    const HWND control = AddControl(row.Name, row.Kind, row.Caption, row.Bounds, "").Window;
    if (row.Kind == TControlKind::Memo) FMemo1 = control;
  }
}

void TWinMemoDialog::SetMemoLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (index > 0) text += "\r\n";
    text += lines[index];
  }
  SetTextOf(FMemo1, text);
}

void TWinMemoDialog::SetButtonEnabled(const std::string& name, bool enabled) {
  HWND button = Control(name);
  // A disabled control takes no keys: the focus goes on to the next control that takes it.
  if (!enabled && GetFocus() == button) SendMessageW(Handle(), WM_NEXTDLGCTL, 0, FALSE);
  EnableWindow(button, enabled ? TRUE : FALSE);
}

void TWinMemoDialog::OnCommand(int id, int code) {
  const TMemoDialogControl* row = ControlRowOf(FRows, id);
  if (row == nullptr || code != BN_CLICKED) return;
  if (row->ClosesWithOk) EndModal(true);
  if (row->Click) row->Click();
}

LRESULT TWinMemoDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      // The read-only memo keeps the window's colour, as the editable one has it.
      if (reinterpret_cast<HWND>(lParam) == FMemo1 && FMemo1 != nullptr) {
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    default:
      break;
  }
  return TWinModalDialog::HandleMessage(message, wParam, lParam);
}

}  // namespace tolvane
