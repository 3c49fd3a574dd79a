// System controls made from the rows of the windows' design tables: panel, scrolling box, group
// box, list box, push button, label, number box field, memo and radio button, each with the
// program's font.
#pragma once

#include <string>

#include "WinApi.h"
#include "window/ControlDesign.h"

namespace tolvane {

class TUiMetrics;

// The control id of the first row of a window's design table; each further row's is one up.
inline constexpr int kFirstControlId = 100;

// The row of rows (a window's design table) whose control has id, or null.
template <class TRows>
const typename TRows::value_type* ControlRowOf(const TRows& rows, int id) {
  const int index = id - kFirstControlId;
  return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[index] : nullptr;
}

// Fails with "Cannot create <what>. <the system's reason>", the reason told by GetLastError.
[[noreturn]] void ThrowCreateFailure(const std::string& what);

// handle, a window, menu or font that the system has just created; where it made none (null),
// fails as ThrowCreateFailure says.
template <class THandle>
THandle Created(THandle handle, const std::string& what) {
  if (handle == nullptr) ThrowCreateFailure(what);
  return handle;
}
// The same for a window of window class className: "Cannot create window "<className>". ...".
HWND Created(HWND window, const wchar_t* className);

// A control as built: the window that stands for the design row, and the window that holds the
// controls whose row names it as parent (the strip of a scrolling box, else the control itself).
struct TWinControl {
  HWND Window = nullptr;
  HWND Holder = nullptr;
};

// Creates the control of kind with caption inside parent, at bounds (design pixels, scaled by
// metrics), with the given control id and metrics' font. A control that holds others (panel,
// scrolling box, group box) passes its children's notifications (WM_COMMAND, WM_NOTIFY) on to the
// top-level window, and lets the keyboard move into them. A number box is made as its edit field
// alone, at the full bounds: TWinSpinEdit adds its arrows.
TWinControl CreateControl(TControlKind kind, const std::string& caption, const TBounds& bounds,
                          HWND parent, int id, const TUiMetrics& metrics);

// A window's text in UTF-8.
std::string TextOf(HWND window);
// Sets a window's text from UTF-8.
void SetTextOf(HWND window, const std::string& text);

// Fills window's client area in dc with the button face, the windows' background.
void FillButtonFace(HWND window, HDC dc);

// Registers, once per program, a window class of ours on the button face: the arrow cursor, the
// button-face background, proc for its messages and icon (none: the system's). Fails where the
// system cannot register it.
void RegisterButtonFaceClass(const wchar_t* className, WNDPROC proc, HICON icon = nullptr);

// Passes a container's children's notifications on to the top-level window; returns true where
// message was one of them (result then holds the answer).
bool ForwardChildNotification(HWND container, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result);

}  // namespace tolvane
