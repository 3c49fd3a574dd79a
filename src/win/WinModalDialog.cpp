// TWinModalDialog: a dialog window of ours on the Windows API, shown modally.
#include "WinModalDialog.h"

#include "UiMetrics.h"
#include "base/windows/WideText.h"

namespace tolvane {

namespace {

constexpr const wchar_t* kDialogClass = L"TolvaneResultForm";

}  // namespace

void TWinModalDialog::CreateDialogWindow(const TFormDesign& design, HWND owner) {
  CreateHandle(kDialogClass, Utf8ToWide(design.Caption).c_str(),
               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | DS_MODALFRAME,
               WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, owner, nullptr,
               FMetrics.Scale(design.ClientWidth), FMetrics.Scale(design.ClientHeight));
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FMetrics.Font()), FALSE);
}

TWinControl TWinModalDialog::AddControl(const std::string& name, TControlKind kind,
                                        const std::string& caption, const TBounds& bounds,
                                        const std::string& parent) {
  HWND holder = parent.empty() ? Handle() : FControls.at(parent).Holder;
  const TWinControl control = CreateControl(kind, caption, bounds, holder, FNextId++, FMetrics);
  FControls[name] = control;
  return control;
}

void TWinModalDialog::MoveWindowTo(int left, int top) {
  SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TWinModalDialog::ShowModal() {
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
  // Activated, the dialog gives the focus to its first control in tab order.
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

void TWinModalDialog::EndModal(bool ok) {
  FResultOk = ok;
  FModal = false;
}

LRESULT TWinModalDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      EndModal(false);
      return 0;
    case WM_SHOWWINDOW:
      if (wParam) FPlaced = true;
      break;
    default:
      break;
  }
  return TWinWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace tolvane
