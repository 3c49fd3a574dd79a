// TWinAddRangeForm: the "Add Range" dialog of the workbench on the Windows API, built from its
// design and bound to the core's TAddRangeForm.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "WinModalDialog.h"
#include "WinSpinEdit.h"
#include "window/AddRangeFormView.h"

namespace tolvane {

class TAddRangeForm;

// The dialog's controls, each where its design puts it; every click goes to the handler its row
// names, through the form's guard. Created hidden through the main window, which owns it;
// destroyed with its TAddRangeForm. The close button ends it as Cancel does.
class TWinAddRangeForm : public TWinModalDialog, public IAddRangeFormView {
 public:
  // form and metrics must outlive the dialog.
  TWinAddRangeForm(TAddRangeForm& form, HWND owner, IDialogs& dialogs, const TUiMetrics& metrics);

  // IAddRangeFormView
  TWindowRect Bounds() const override { return OuterBounds(); }
  bool Placed() const override { return Shown(); }
  TWindowRect WorkArea() const override { return WorkAreaOfScreen(); }
  TSpinEdit& SpinEdit(const std::string& name) override { return *FSpinEdits.at(name); }
  bool Checked(const std::string& name) const override;
  void Check(const std::string& name) override;
  void MoveTo(int left, int top) override { MoveWindowTo(left, top); }
  void RunModal() override { ShowModal(); }
  void CloseModal() override { EndModal(true); }

 protected:
  IWindowView& WindowView() override { return *this; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  TAddRangeForm& FForm;
  std::map<std::string, std::unique_ptr<TWinSpinEdit>> FSpinEdits;
};

}  // namespace tolvane
