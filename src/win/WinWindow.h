// TWinWindow: a top-level window of the program on the Windows API, the base of the main window
// and the results dialog.
#pragma once

#include "WinApi.h"
#include "window/WindowRect.h"

namespace tolvane {

// Owns one top-level window and routes its messages to HandleMessage. The window is destroyed
// with the object, if it is still there.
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

 protected:
  TWinWindow() = default;

  // Creates the window hidden, of window class className (registered on first use with the
  // button-face background and the program's icon), where the system places a new window, sized
  // so that its client area below the menu bar (if any) is clientWidth x clientHeight.
  void CreateHandle(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle,
                    HWND owner, HMENU menu, int clientWidth, int clientHeight);
  // A message of the window. The default passes it to DefWindowProcW.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void SetClientSize(int clientWidth, int clientHeight);

  HWND FHandle = nullptr;
};

}  // namespace tolvane
