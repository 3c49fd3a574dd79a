// The scrolling box and its strip.
#include "WinScrollBox.h"

#include <algorithm>

#include "UiMetrics.h"
#include "WinControls.h"

namespace tolvane {

namespace {

constexpr const wchar_t* kScrollBoxClass = L"TolvaneScrollBox";
constexpr const wchar_t* kStripClass = L"TolvaneStrip";
// One click on an arrow of the bar scrolls by this many design pixels.
constexpr int kLineStep = 8;

SCROLLINFO ScrollInfo(HWND box) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(box, SB_HORZ, &info);
  return info;
}

// Where a scroll bar request of code takes the box.
int ScrollTarget(HWND box, int code) {
  const SCROLLINFO info = ScrollInfo(box);
  const int line = MulDiv(kLineStep, ScreenDpi(), 96);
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

LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ForwardChildNotification(window, message, wParam, lParam, result)) return result;
  if (message == WM_PRINTCLIENT) {
    // Themed controls draw their parent's background through this.
    FillButtonFace(window, reinterpret_cast<HDC>(wParam));
    return 0;
  }
  if (message == WM_HSCROLL && lParam == 0) {
    ScrollBoxTo(window, ScrollTarget(window, LOWORD(wParam)));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterContainerClass(const wchar_t* className) {
  WNDCLASSEXW containerClass = {};
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &containerClass)) return;
  containerClass.cbSize = sizeof(containerClass);
  containerClass.lpfnWndProc = ContainerProc;
  containerClass.hInstance = GetModuleHandleW(nullptr);
  containerClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  containerClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  containerClass.lpszClassName = className;
  RegisterClassExW(&containerClass);
}

}  // namespace

HWND CreateScrollBox(HWND parent, int left, int top, int width, int height, int id) {
  RegisterContainerClass(kScrollBoxClass);
  RegisterContainerClass(kStripClass);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND box = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, kScrollBoxClass, L"",
                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL, left, top, width,
                             height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             instance, nullptr);
  RECT client;
  GetClientRect(box, &client);
  CreateWindowExW(WS_EX_CONTROLPARENT, kStripClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                  0, client.right, client.bottom, box, nullptr, instance, nullptr);
  return box;
}

HWND ScrollBoxStrip(HWND box) {
  return GetWindow(box, GW_CHILD);
}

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
  const int last = std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1);
  position = std::clamp(position, info.nMin, last);
  SetScrollPos(box, SB_HORZ, position, TRUE);
  SetWindowPos(ScrollBoxStrip(box), nullptr, -position, 0, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int ScrollBoxPosition(HWND box) {
  return ScrollInfo(box).nPos;
}

}  // namespace tolvane
