// TWinWindow: a top-level window of the program on the Windows API.
#include "WinWindow.h"

#include "WinControls.h"
#include "window/ErrorBox.h"

namespace tolvane {

TFrameStyles FrameStyles(TBorderStyle border) {
  if (border == TBorderStyle::Dialog)
    return {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_DLGMODALFRAME};
  return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0};
}

namespace {

// The program's icon in its resources.
constexpr int kIconResource = 1;

TWindowRect ToWindowRect(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

bool IsKeyMessage(const MSG& message) {
  return message.message == WM_KEYDOWN || message.message == WM_KEYUP || message.message == WM_CHAR;
}

bool IsPushButton(HWND control) {
  return control != nullptr && (SendMessageW(control, WM_GETDLGCODE, 0, 0) &
                                (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON)) != 0;
}

}  // namespace

TWinWindow::~TWinWindow() {
  if (FHandle != nullptr && IsWindow(FHandle)) {
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
    DestroyWindow(FHandle);
  }
}

void TWinWindow::CreateHandle(const wchar_t* className, const wchar_t* caption, DWORD style,
                              DWORD exStyle, HWND owner, HMENU menu, int clientWidth,
                              int clientHeight) {
  RegisterButtonFaceClass(className, &TWinWindow::WindowProc,
                          LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource)));
  Created(CreateWindowExW(exStyle, className, caption, style, CW_USEDEFAULT, CW_USEDEFAULT,
                          clientWidth, clientHeight, owner, menu, GetModuleHandleW(nullptr), this),
          className);
  SetClientSize(clientWidth, clientHeight);
}

void TWinWindow::SetClientSize(int clientWidth, int clientHeight) {
  // The frame and the menu bar (which may take more than one row) are what the window has beyond
  // its client area now.
  RECT window;
  RECT client;
  GetWindowRect(FHandle, &window);
  GetClientRect(FHandle, &client);
  const int width = window.right - window.left - client.right + clientWidth;
  const int height = window.bottom - window.top - client.bottom + clientHeight;
  SetWindowPos(FHandle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TWindowRect TWinWindow::OuterBounds() const {
  RECT rect;
  GetWindowRect(FHandle, &rect);
  return ToWindowRect(rect);
}

TWindowRect TWinWindow::WorkAreaOfScreen() const {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(FHandle, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return ToWindowRect(monitor.rcWork);
}

bool TWinWindow::HandleDialogMessage(MSG& message) {
  if (message.hwnd != FHandle && !IsChild(FHandle, message.hwnd)) return false;
  // A multi-line edit would turn Escape into a close of its window.
  if (IsKeyMessage(message) && message.wParam == VK_ESCAPE) return true;
  // The system's dialog keyboard presses only a default button on Enter, and we have none.
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && IsPushButton(message.hwnd) &&
      message.hwnd == GetFocus()) {
    SendMessageW(message.hwnd, BM_CLICK, 0, 0);
    return true;
  }
  return IsDialogMessageW(FHandle, &message) != 0;
}

void TWinWindow::FocusControl(HWND control) {
  if (control == nullptr) return;
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessageW(control, EM_SETSEL, 0, -1);
  }
  SetFocus(control);
}

void TWinWindow::RestoreFocus() {
  if (FFocused == nullptr || !IsChild(FHandle, FFocused) || !IsWindowVisible(FFocused) ||
      !IsWindowEnabled(FFocused)) {
    FFocused = GetNextDlgTabItem(FHandle, nullptr, FALSE);
  }
  if (FFocused != nullptr) SetFocus(FFocused);
}

LRESULT TWinWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // Minimised, the window takes no focus.
      if (HIWORD(wParam) != 0) break;
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(FHandle, focus)) FFocused = focus;
      } else {
        RestoreFocus();
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_NEXTDLGCTL: {
      // lParam's low word set: wParam is the control; else wParam says backwards (Shift+Tab).
      HWND focus = GetFocus();
      if (focus != nullptr && !IsChild(FHandle, focus)) focus = nullptr;
      FocusControl(LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                       : GetNextDlgTabItem(FHandle, focus, wParam != 0));
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(FHandle, message, wParam, lParam);
}

LRESULT CALLBACK TWinWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TWinWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->FHandle = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TWinWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  try {
    RunGuarded(self->FDialogs, &self->WindowView(),
               [&] { result = self->HandleMessage(message, wParam, lParam); });
  } catch (...) {
    // Not even the error box could be shown (no memory was left for it): the message is dropped.
  }
  return result;
}

}  // namespace tolvane
