// TWinResultForm: the results dialog on the Windows API, built from the design tables and bound
// to the core's TResultForm.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "WinApi.h"
#include "WinWindow.h"
#include "window/ResultFormView.h"

namespace tolvane {

class TResultForm;
class TUiMetrics;

// The results dialog's window: Memo1, OkBtn ("Finish") and Button1 ("Save Detailed"), with a
// dialog border. Created hidden by the run through the main window, which owns it; destroyed
// with the run's TResultForm.
class TWinResultForm : public TWinWindow, public IResultFormView {
 public:
  // form, dialogs (which show a failure that reaches the window procedure) and metrics must
  // outlive the dialog.
  TWinResultForm(TResultForm& form, HWND owner, IDialogs& dialogs, const TUiMetrics& metrics);

  // The control of that design name.
  HWND Control(const std::string& name) const { return FControls.at(name); }

  // Shows the dialog modally over its owner, which takes no input meanwhile, until "Finish" or
  // the close button ends it; then hides it. Returns true for "Finish" (the result OK).
  bool ShowModal();

  // IResultFormView
  TWindowRect Bounds() const override { return OuterBounds(); }
  bool Placed() const override { return FPlaced; }
  TWindowRect WorkArea() const override { return WorkAreaOfScreen(); }
  void SetMemoLines(const std::vector<std::string>& lines) override;
  void MoveTo(int left, int top) override;

 protected:
  IWindowView& WindowView() override { return *this; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCommand(int id, int code);
  void EndModal(bool ok);

  TResultForm& FForm;
  std::map<std::string, HWND> FControls;
  HWND FMemo1 = nullptr;
  bool FPlaced = false;
  bool FModal = false;
  bool FResultOk = false;
};

}  // namespace tolvane
