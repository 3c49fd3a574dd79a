// TWinWindow: a top-level window of the program on the Windows API, the base of the main window
// and the results dialog.
#pragma once

#include "WinApi.h"
#include "window/ControlDesign.h"
#include "window/WindowRect.h"

namespace tolvane {

class IDialogs;
class IWindowView;

// Owns one top-level window and routes its messages to HandleMessage. The window is destroyed
// with the object, if it is still there. No exception leaves for the system: a failure that
// leaves HandleMessage is shown in the common error box over the window, as a handler's is.
// The system's window styles for a frame of the design tables: a fixed-size window with a system
// menu, minimise and close (Single), or a modal dialog frame with a system menu and close (Dialog).
// The caller adds what its content needs (WS_CLIPCHILDREN, WS_EX_CONTROLPARENT).
struct TFrameStyles {
  DWORD Style;
  DWORD ExStyle;
};
TFrameStyles FrameStyles(TBorderStyle border);

class TWinWindow {
 public:
  virtual ~TWinWindow();
  TWinWindow(const TWinWindow&) = delete;
  TWinWindow& operator=(const TWinWindow&) = delete;

  HWND Handle() const { return FHandle; }

  // The window's outer position and size (frame included) in screen pixels.
  TWindowRect OuterBounds() const;
  // The work area of the screen the window is on.
  TWindowRect WorkAreaOfScreen() const;

  // Gives message, taken from the queue, the keyboard of a dialog where it is meant for this
  // window or one of its controls: Tab and Shift+Tab walk the controls in tab order, Enter and
  // Space press the push button that has the focus, and Escape does nothing (no button of ours is
  // a cancel button). Returns true where it has handled the message; the caller then neither
  // translates nor dispatches it.
  bool HandleDialogMessage(MSG& message);

 protected:
  // dialogs show the error box; they must outlive the window.
  explicit TWinWindow(IDialogs& dialogs) : FDialogs(dialogs) {}

  IDialogs& Dialogs() const { return FDialogs; }
  // The window as the core sees it, which the error box stands over.
  virtual IWindowView& WindowView() = 0;

  // Creates the window hidden, of window class className (registered on first use with the
  // button-face background and the program's icon), where the system places a new window, sized
  // so that its client area below the menu bar (if any) is clientWidth x clientHeight. Fails
  // where the system cannot create it.
  void CreateHandle(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle,
                    HWND owner, HMENU menu, int clientWidth, int clientHeight);
  // A message of the window. The default keeps the focus as a dialog keeps it: the window
  // remembers the control that has the focus when it is deactivated and gives the focus back to
  // it when it is activated again (the first control in tab order the first time); it moves the
  // focus as WM_NEXTDLGCTL asks (a multi-line edit asks its parent so for Tab); the rest goes to
  // DefWindowProcW.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Moves the focus to control, its whole text selected where it is an edit field, as the
  // keyboard of a dialog moves it.
  static void FocusControl(HWND control);
  // Gives the focus back to the control that had it last, else to the first in tab order.
  void RestoreFocus();

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void SetClientSize(int clientWidth, int clientHeight);

  IDialogs& FDialogs;
  HWND FHandle = nullptr;
  // The control that had the focus when the window was last deactivated.
  HWND FFocused = nullptr;
};

}  // namespace tolvane
