// TWinQuenz: the main window on the Windows API, built from the design tables and bound to the
// core's TQuenz.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WinApi.h"
#include "WinWindow.h"
#include "window/Dialogs.h"
#include "window/Quenz.h"
#include "window/QuenzView.h"

namespace tolvane {

class TUiMetrics;
class TWinListBox;
class TWinSpinEdit;

// The main window's system controls and menu bar. Every control's row is found again by its
// control id, every menu item's by its command id; every event goes to the handler its row
// names, through the core window's guard. When the window goes, it asks the program to end
// (WM_QUIT).
class TWinQuenz : public TWinWindow, public IQuenzView {
 public:
  // Builds the window hidden and creates the core window on it, which runs FormCreate with args
  // (the command line without the program's path). dialogs and metrics must outlive the window.
  TWinQuenz(IDialogs& dialogs, const TUiMetrics& metrics,
            const std::vector<std::string>& args = {});
  ~TWinQuenz() override;

  TQuenz& Quenz() { return *FQuenz; }

  // The control of that design name (a number box's edit field), and a number box.
  HWND Control(const std::string& name) const { return FControls.at(name); }
  TWinSpinEdit& NumberBox(const std::string& name) const { return *FSpinEdits.at(name); }
  // The command id of the menu item of that design name.
  static int MenuCommand(const std::string& name);

  // IQuenzView
  TWindowRect Bounds() const override { return OuterBounds(); }
  bool Placed() const override { return FPlaced; }
  TWindowRect WorkArea() const override { return WorkAreaOfScreen(); }
  IListBoxView& ListBox(const std::string& name) override;
  TSpinEdit& SpinEdit(const std::string& name) override;
  void ScrollToLeft() override;
  std::unique_ptr<IResultFormView> CreateResultFormView(TResultForm& form) override;
  std::unique_ptr<IResultFormView> CreateReportFormView(TReportForm& form) override;
  std::unique_ptr<IAddRangeFormView> CreateAddRangeFormView(TAddRangeForm& form) override;
  // Both queued as WM_CLOSE: the window goes, and with it the program, once messages are handled.
  void Release() override;
  void Close() override;

 protected:
  IWindowView& WindowView() override { return *this; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  void OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnNotify(const NMHDR& header);
  void Fire(void (TQuenz::*handler)());

  const TUiMetrics& FMetrics;
  std::map<std::string, HWND> FControls;
  std::map<std::string, std::unique_ptr<TWinListBox>> FListBoxes;
  std::map<std::string, std::unique_ptr<TWinSpinEdit>> FSpinEdits;
  HWND FScrollBox1 = nullptr;
  bool FPlaced = false;
  std::unique_ptr<TQuenz> FQuenz;
};

}  // namespace tolvane
