// TWinMemoDialog: a memo dialog on the Windows API.
#include "WinMemoDialog.h"

#include "UiMetrics.h"
#include "WinControls.h"
#include "base/windows/WideText.h"

namespace tolvane {

namespace {

constexpr const wchar_t* kMemoDialogClass = L"TolvaneResultForm";

}  // namespace

TWinMemoDialog::TWinMemoDialog(const TFormDesign& design, std::vector<TMemoDialogControl> controls,
                               HWND owner, IDialogs& dialogs, const TUiMetrics& metrics)
    : TWinWindow(dialogs), FRows(std::move(controls)) {
  CreateHandle(kMemoDialogClass, Utf8ToWide(design.Caption).c_str(),
               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | DS_MODALFRAME,
               WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, owner, nullptr,
               metrics.Scale(design.ClientWidth), metrics.Scale(design.ClientHeight));
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(metrics.Font()), FALSE);
  int id = kFirstControlId;
  for (const TMemoDialogControl& row : FRows) {
    FControls[row.Name] =
        CreateControl(row.Kind, row.Caption, row.Bounds, Handle(), id++, metrics).Window;
    if (row.Kind == TControlKind::Memo) FMemo1 = FControls[row.Name];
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

void TWinMemoDialog::MoveTo(int left, int top) {
  SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TWinMemoDialog::ShowModal() {
  HWND owner = GetWindow(Handle(), GW_OWNER);
  // Shown before its owner (the results of a batch job at start-up), the dialog is the program's
  // only window: it takes a task-bar button of its own, which an owned window lacks, so that it
  // can be found again under other windows.
  if (owner != nullptr && !IsWindowVisible(owner)) {
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE,
                      GetWindowLongPtrW(Handle(), GWL_EXSTYLE) | WS_EX_APPWINDOW);
  }
  if (owner != nullptr) EnableWindow(owner, FALSE);
  FModal = true;
  FResultOk = false;
  // Activated, the dialog gives the focus to its first control, the memo.
  ShowWindow(Handle(), SW_SHOW);
  MSG message;
  while (FModal) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      // The program is asked to end: the main loop must see it too.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (HandleDialogMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  FModal = false;
  // The owner takes input again before the dialog goes, so that it becomes the active window.
  if (owner != nullptr) EnableWindow(owner, TRUE);
  ShowWindow(Handle(), SW_HIDE);
  return FResultOk;
}

void TWinMemoDialog::EndModal(bool ok) {
  FResultOk = ok;
  FModal = false;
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
    case WM_CLOSE:
      // The close button ends the dialog with Cancel; the window stays for the run to free.
      EndModal(false);
      return 0;
    case WM_SHOWWINDOW:
      if (wParam) FPlaced = true;
      break;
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
  return TWinWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace tolvane
