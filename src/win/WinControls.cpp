// System controls made from the rows of the windows' design tables.
#include "WinControls.h"

#include "UiMetrics.h"
#include "WinScrollBox.h"
#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/windows/WideText.h"

namespace tolvane {

namespace {

constexpr const wchar_t* kPanelClass = L"TolvanePanel";

void DrawPanel(HWND panel, HDC dc) {
  FillButtonFace(panel, dc);
  RECT frame;
  GetClientRect(panel, &frame);
  DrawEdge(dc, &frame, BDR_RAISEDINNER, BF_RECT);
}

// The panel: a flat raised frame on the button face.
LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ForwardChildNotification(panel, message, wParam, lParam, result)) return result;
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    DrawPanel(panel, BeginPaint(panel, &paint));
    EndPaint(panel, &paint);
    return 0;
  }
  if (message == WM_PRINTCLIENT) {
    DrawPanel(panel, reinterpret_cast<HDC>(wParam));
    return 0;
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

// A group box holds controls: it passes their notifications on and, unlike a bare group box,
// takes the mouse over its area rather than letting it through to the window below.
// It also draws its own background, which a bare group box leaves to the window below it, and
// its children ask the top-level window for their colours.
LRESULT CALLBACK GroupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
  LRESULT result = 0;
  if (ForwardChildNotification(box, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_ERASEBKGND:
      FillButtonFace(box, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PRINTCLIENT:
      FillButtonFace(box, reinterpret_cast<HDC>(wParam));
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return SendMessageW(GetAncestor(box, GA_ROOT), message, wParam, lParam);
    default:
      break;
  }
  return DefSubclassProc(box, message, wParam, lParam);
}

// Window class, styles and extended styles of a control of kind.
struct TControlClass {
  const wchar_t* ClassName;
  DWORD Style;
  DWORD ExStyle;
};

TControlClass ControlClass(TControlKind kind) {
  switch (kind) {
    case TControlKind::Panel:
      return {kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case TControlKind::ScrollBox:
      return {nullptr, 0, 0};  // made by CreateScrollBox
    case TControlKind::GroupBox:
      return {WC_BUTTONW, BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case TControlKind::ListBox:
      return {WC_LISTBOXW, WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
              WS_EX_CLIENTEDGE};
    case TControlKind::Button:
      return {WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0};
    case TControlKind::Label:
      return {WC_STATICW, SS_LEFT, 0};
    case TControlKind::SpinEdit:
      return {WC_EDITW, WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case TControlKind::Memo:
      return {WC_EDITW, WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
              WS_EX_CLIENTEDGE};
    case TControlKind::RadioButton:
      return {WC_BUTTONW, WS_TABSTOP | BS_AUTORADIOBUTTON, 0};
  }
  return {nullptr, 0, 0};
}

void SetUpControl(HWND control, TControlKind kind, const TUiMetrics& metrics) {
  switch (kind) {
    case TControlKind::GroupBox:
      SetWindowSubclass(control, GroupBoxProc, 0, 0);
      break;
    case TControlKind::ListBox:
      SendMessageW(control, LB_SETITEMHEIGHT, 0, metrics.Scale(13));
      break;
    case TControlKind::Memo:
      // No limit short of the system's: a summary may hold very many lines.
      SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
      break;
    default:
      break;
  }
}

}  // namespace

void ThrowCreateFailure(const std::string& what) {
  throw Exception("Cannot create " + what + ". " + SystemReason(static_cast<int>(GetLastError())));
}

HWND Created(HWND window, const wchar_t* className) {
  return Created(window, "window \"" + WideToUtf8(className) + "\"");
}

void RegisterButtonFaceClass(const wchar_t* className, WNDPROC proc, HICON icon) {
  WNDCLASSEXW windowClass = {};
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &windowClass)) return;
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  if (RegisterClassExW(&windowClass) == 0) {
    ThrowCreateFailure("window class \"" + WideToUtf8(className) + "\"");
  }
}

void FillButtonFace(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

bool ForwardChildNotification(HWND container, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) {
  if (message != WM_COMMAND && message != WM_NOTIFY) return false;
  result = SendMessageW(GetAncestor(container, GA_ROOT), message, wParam, lParam);
  return true;
}

TWinControl CreateControl(TControlKind kind, const std::string& caption, const TBounds& bounds,
                          HWND parent, int id, const TUiMetrics& metrics) {
  const TBounds scaled = metrics.Scale(bounds);
  TWinControl control;
  if (kind == TControlKind::ScrollBox) {
    control.Window =
        CreateScrollBox(parent, scaled.Left, scaled.Top, scaled.Width, scaled.Height, id, metrics);
    control.Holder = ScrollBoxStrip(control.Window);
  } else {
    RegisterButtonFaceClass(kPanelClass, PanelProc);
    const TControlClass controlClass = ControlClass(kind);
    control.Window = Created(
        CreateWindowExW(controlClass.ExStyle, controlClass.ClassName, Utf8ToWide(caption).c_str(),
                        WS_CHILD | WS_VISIBLE | controlClass.Style, scaled.Left, scaled.Top,
                        scaled.Width, scaled.Height, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        GetModuleHandleW(nullptr), nullptr),
        controlClass.ClassName);
    control.Holder = control.Window;
  }
  // The font first: a list box takes its item height from it, which SetUpControl then sets.
  SendMessageW(control.Window, WM_SETFONT, reinterpret_cast<WPARAM>(metrics.Font()), FALSE);
  SetUpControl(control.Window, kind, metrics);
  return control;
}

std::string TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return WideToUtf8(text);
}

void SetTextOf(HWND window, const std::string& text) {
  SetWindowTextW(window, Utf8ToWide(text).c_str());
}

}  // namespace tolvane
