// TWinQuenz: the main window on the Windows API.
#include "WinQuenz.h"

#include "UiMetrics.h"
#include "WinAddRangeForm.h"
#include "WinControls.h"
#include "WinListBox.h"
#include "WinMenu.h"
#include "WinReportForm.h"
#include "WinResultForm.h"
#include "WinScrollBox.h"
#include "WinSpinEdit.h"
#include "base/windows/WideText.h"
#include "window/QuenzDesign.h"

namespace tolvane {

namespace {

constexpr const wchar_t* kQuenzClass = L"TolvaneQuenz";
// Menu command ids: the first row of the menu table, then one up per row.
constexpr int kFirstMenuCommand = 1000;

}  // namespace

// CreateHandle comes first so that Handle() exists as the parent of the controls, and FQuenz is
// made last; until that assignment, Fire drops every event, including those raised while the
// controls are built.
TWinQuenz::TWinQuenz(IDialogs& dialogs, const TUiMetrics& metrics,
                     const std::vector<std::string>& args)
    : TWinWindow(dialogs), FMetrics(metrics) {
  const TFrameStyles frame = FrameStyles(kQuenzForm.Border);
  // The menu bar is handed to the window, which destroys it. The client size is given in design
  // pixels and scaled by metrics, and CreateHandle then fits the outer size around it.
  CreateHandle(kQuenzClass, Utf8ToWide(kQuenzForm.Caption).c_str(), frame.Style | WS_CLIPCHILDREN,
               frame.ExStyle | WS_EX_CONTROLPARENT, nullptr,
               CreateMenuBar(QuenzMenu(), kFirstMenuCommand), metrics.Scale(kQuenzForm.ClientWidth),
               metrics.Scale(kQuenzForm.ClientHeight));
  CreateControls();
  // Made only once every control and number box exists, since its constructor runs FormCreate,
  // which reaches the window through this IQuenzView.
  FQuenz = std::make_unique<TQuenz>(*this, dialogs, args);
}

TWinQuenz::~TWinQuenz() = default;

// QuenzMenu() gives the same rows in the same order as the bar was built from, so the ids agree
// with CreateMenuBar's. For example, the third row gets 1002, and a name no row has gets 0.
int TWinQuenz::MenuCommand(const std::string& name) {
  return MenuItemCommand(QuenzMenu(), kFirstMenuCommand, name);
}

// Control ids run from kFirstControlId up in table order, so a row's id says which row it is. A
// row's Parent must name an earlier row, or holders.at throws.
void TWinQuenz::CreateControls() {
  std::map<std::string, HWND> holders;
  int id = kFirstControlId;
  for (const TControlDesign<TQuenz>& row : QuenzControls()) {
    // A child goes inside its parent's Holder, which need not be the parent's own Window.
    HWND parent = row.Parent.empty() ? Handle() : holders.at(row.Parent);
    const TWinControl control =
        CreateControl(row.Kind, row.Caption, row.Bounds, parent, id++, FMetrics);
    FControls[row.Name] = control.Window;
    holders[row.Name] = control.Holder;
    switch (row.Kind) {
      case TControlKind::ListBox:
        FListBoxes[row.Name] = std::make_unique<TWinListBox>(control.Window);
        break;
      case TControlKind::SpinEdit:
        FSpinEdits[row.Name] = std::make_unique<TWinSpinEdit>(control.Window, FMetrics);
        break;
      case TControlKind::ScrollBox:
        // Only one scroll box is kept, so a later ScrollBox row would replace this one.
        FScrollBox1 = control.Window;
        break;
      default:
        break;
    }
  }
  // Fitted only after the last control exists, as FitScrollBoxStrip requires.
  FitScrollBoxStrip(FScrollBox1);
}

void TWinQuenz::Fire(void (TQuenz::*handler)()) {
  // Events raised while the window is being built reach no handler.
  if (FQuenz) FQuenz->Fire(handler);
}

// An lParam of 0 means a menu command; a control's notification carries its handle there. For
// example, id 1001 finds the second menu row.
void TWinQuenz::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (lParam == 0) {
    const TMenuItemDesign<TQuenz>* item = MenuItemOf(QuenzMenu(), kFirstMenuCommand, id);
    if (item != nullptr && item->Click != nullptr) Fire(item->Click);
    return;
  }
  const TControlDesign<TQuenz>* row = ControlRowOf(QuenzControls(), id);
  if (row == nullptr) return;
  const int code = HIWORD(wParam);
  if (row->Kind == TControlKind::Button && code == BN_CLICKED && row->Click != nullptr) {
    Fire(row->Click);
  } else if (row->Kind == TControlKind::SpinEdit && code == EN_CHANGE && row->Change != nullptr &&
             FQuenz) {
    FQuenz->Fire(row->Change, *FSpinEdits.at(row->Name));
  }
}

// The up-down is created with its edit's id, so idFrom finds the number box's row. Step's nonzero
// answer keeps the up-down's own position, and every other notification gets 0.
LRESULT TWinQuenz::OnNotify(const NMHDR& header) {
  const TControlDesign<TQuenz>* row =
      ControlRowOf(QuenzControls(), static_cast<int>(header.idFrom));
  if (header.code != UDN_DELTAPOS || row == nullptr || row->Kind != TControlKind::SpinEdit) {
    return 0;
  }
  return FSpinEdits.at(row->Name)->Step(reinterpret_cast<const NMUPDOWN&>(header).iDelta);
}

LRESULT TWinQuenz::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_SHOWWINDOW:
      // Once shown, the window reports Placed() as true.
      if (wParam) FPlaced = true;
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return TWinWindow::HandleMessage(message, wParam, lParam);
}

IListBoxView& TWinQuenz::ListBox(const std::string& name) {
  return *FListBoxes.at(name);
}

TSpinEdit& TWinQuenz::SpinEdit(const std::string& name) {
  return *FSpinEdits.at(name);
}

void TWinQuenz::ScrollToLeft() {
  ScrollBoxTo(FScrollBox1, 0);
}

// The dialog is owned by this window's handle; the caller owns the view object.
std::unique_ptr<IResultFormView> TWinQuenz::CreateResultFormView(TResultForm& form) {
  return std::make_unique<TWinResultForm>(form, Handle(), Dialogs(), FMetrics);
}

std::unique_ptr<IResultFormView> TWinQuenz::CreateReportFormView(TReportForm& form) {
  return std::make_unique<TWinReportForm>(form, Handle(), Dialogs(), FMetrics);
}

std::unique_ptr<IAddRangeFormView> TWinQuenz::CreateAddRangeFormView(TAddRangeForm& form) {
  return std::make_unique<TWinAddRangeForm>(form, Handle(), Dialogs(), FMetrics);
}

void TWinQuenz::Release() {
  PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

void TWinQuenz::Close() {
  PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

}  // namespace tolvane
