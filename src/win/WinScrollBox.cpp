// The scrolling box and its strip.
#include "WinScrollBox.h"

#include <algorithm>
#include <cwchar>

#include "UiMetrics.h"
#include "WinControls.h"

namespace tolvane {

namespace {

// IsOfClass compares names through a 32-character buffer, so these names must stay shorter than
// that.
constexpr const wchar_t* kScrollBoxClass = L"TolvaneScrollBox";
constexpr const wchar_t* kStripClass = L"TolvaneStrip";
// One click on an arrow of the bar scrolls by this many design pixels.
constexpr int kLineStep = 8;

// SIF_ALL also fetches nTrackPos, which a drag of the thumb needs.
SCROLLINFO ScrollInfo(HWND box) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(box, SB_HORZ, &info);
  return info;
}

// Where a scroll bar request of code takes the box. The box keeps its arrows' step, in screen
// pixels, in its user data.
int ScrollTarget(HWND box, int code) {
  // The target is not clamped here; ScrollBoxTo does that. With nPos 40 and a line of 8,
  // SB_LINERIGHT gives 48; with a page of 300, SB_PAGERIGHT gives 340. SB_RIGHT gives nMax, which
  // lies past the last position the clamp allows.
  const SCROLLINFO info = ScrollInfo(box);
  const int line = static_cast<int>(GetWindowLongPtrW(box, GWLP_USERDATA));
  const int page = static_cast<int>(info.nPage);
  switch (code) {
    case SB_LEFT:
      return info.nMin;
    case SB_RIGHT:
      return info.nMax;
    case SB_LINELEFT:
      return info.nPos - line;
    case SB_LINERIGHT:
      return info.nPos + line;
    case SB_PAGELEFT:
      return info.nPos - page;
    case SB_PAGERIGHT:
      return info.nPos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return info.nTrackPos;
    default:
      return info.nPos;
  }
}

bool IsOfClass(HWND window, const wchar_t* className) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  return std::wcscmp(name, className) == 0;
}

// The scroll box whose strip holds control, or null.
HWND ScrollBoxOf(HWND control) {
  // The search walks up from the control's parent, so controls nested inside holders on the strip
  // are found too; a control outside every strip gives null.
  for (HWND window = GetParent(control); window != nullptr; window = GetParent(window)) {
    if (IsOfClass(window, kStripClass)) return GetParent(window);
  }
  return nullptr;
}

// A control of a strip that takes the focus, by keyboard, mouse or program, is scrolled into
// view first, so that the focus never goes to a control out of sight. One hook per thread
// serves every box of that thread; it goes with the last box.
thread_local HHOOK tFocusHook = nullptr;
thread_local int tBoxCount = 0;

// For HCBT_SETFOCUS, wParam is the window about to take the focus. The hook scrolls before the
// change and then lets it go on.
LRESULT CALLBACK FocusHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_SETFOCUS && wParam != 0) {
    HWND control = reinterpret_cast<HWND>(wParam);
    if (HWND box = ScrollBoxOf(control)) ScrollBoxShowControl(box, control);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Counts the boxes of the thread: the first box installs the hook and the count's return to 0
// removes it.
void CountBox(int change) {
  tBoxCount += change;
  if (tBoxCount > 0 && tFocusHook == nullptr) {
    tFocusHook = SetWindowsHookExW(WH_CBT, FocusHook, nullptr, GetCurrentThreadId());
  } else if (tBoxCount == 0 && tFocusHook != nullptr) {
    UnhookWindowsHookEx(tFocusHook);
    tFocusHook = nullptr;
  }
}

// One procedure serves both the box and its strip.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ForwardChildNotification(window, message, wParam, lParam, result)) return result;
  if (message == WM_PRINTCLIENT) {
    // Themed controls draw their parent's background through this.
    FillButtonFace(window, reinterpret_cast<HDC>(wParam));
    return 0;
  }
  // Only the box class counts down, matching the single CountBox(+1) that CreateScrollBox makes
  // per box; the message still goes on to DefWindowProcW.
  if (message == WM_NCDESTROY && IsOfClass(window, kScrollBoxClass)) CountBox(-1);
  // An lParam of 0 marks the box's own scroll bar, not a scroll bar control.
  if (message == WM_HSCROLL && lParam == 0) {
    ScrollBoxTo(window, ScrollTarget(window, LOWORD(wParam)));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND CreateScrollBox(HWND parent, int left, int top, int width, int height, int id,
                     const TUiMetrics& metrics) {
  RegisterButtonFaceClass(kScrollBoxClass, ContainerProc);
  RegisterButtonFaceClass(kStripClass, ContainerProc);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND box =
      Created(CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, kScrollBoxClass, L"",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL, left, top,
                              width, height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr),
              kScrollBoxClass);
  // Counted only after Created has passed, so a failed creation leaves the count unchanged.
  CountBox(+1);
  // The arrows' step is kept in screen pixels for ScrollTarget to read.
  SetWindowLongPtrW(box, GWLP_USERDATA, metrics.Scale(kLineStep));
  RECT client;
  GetClientRect(box, &client);
  // The strip is the box's only child, which is how ScrollBoxStrip finds it. It starts at the
  // client size until FitScrollBoxStrip widens it.
  Created(CreateWindowExW(WS_EX_CONTROLPARENT, kStripClass, L"",
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, client.right,
                          client.bottom, box, nullptr, instance, nullptr),
          kStripClass);
  return box;
}

HWND ScrollBoxStrip(HWND box) {
  return GetWindow(box, GW_CHILD);
}

// The extent is measured in strip coordinates. For controls reaching x 700 in a box 400 wide, the
// strip becomes 700 wide, the range 0..699 and the page 400, so positions run from 0 to 300.
void FitScrollBoxStrip(HWND box) {
  HWND strip = ScrollBoxStrip(box);
  LONG right = 0;
  LONG bottom = 0;
  for (HWND child = GetWindow(strip, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, strip, reinterpret_cast<POINT*>(&rect), 2);
    right = std::max(right, rect.right);
    bottom = std::max(bottom, rect.bottom);
  }
  SetWindowPos(strip, nullptr, 0, 0, right, bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(box, &client);
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = right - 1;
  info.nPage = static_cast<UINT>(client.right);
  info.nPos = 0;
  SetScrollInfo(box, SB_HORZ, &info, TRUE);
}

void ScrollBoxTo(HWND box, int position) {
  const SCROLLINFO info = ScrollInfo(box);
  // For the example above, 699 - 400 + 1 = 300. A strip narrower than the box gives a negative
  // value, which max raises to nMin, so the strip does not scroll.
  const int last = std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1);
  position = std::clamp(position, info.nMin, last);
  SetScrollPos(box, SB_HORZ, position, TRUE);
  // The strip moves left by the position, so a control at strip x 350 shows at 350 - position in
  // the box.
  SetWindowPos(ScrollBoxStrip(box), nullptr, -position, 0, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScrollBoxShowControl(HWND box, HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, ScrollBoxStrip(box), reinterpret_cast<POINT*>(&rect), 2);
  RECT client;
  GetClientRect(box, &client);
  const int position = ScrollBoxPosition(box);
  // With position 0 and a client width of 400, a control spanning 380..460 scrolls the box to 60.
  if (rect.left < position) {
    ScrollBoxTo(box, rect.left);
  } else if (rect.right > position + client.right) {
    ScrollBoxTo(box, rect.right - client.right);
  }
}

int ScrollBoxPosition(HWND box) {
  return ScrollInfo(box).nPos;
}

}  // namespace tolvane
