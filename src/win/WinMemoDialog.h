// TWinMemoDialog: a memo dialog on the Windows API (the results dialog, a report dialog), built
// from its design.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "WinApi.h"
#include "WinWindow.h"
#include "window/MemoDialogControls.h"
#include "window/ResultFormView.h"

namespace tolvane {

class TUiMetrics;

// A dialog window with a dialog border, a read-only memo and buttons, each control where its
// design puts it. Created hidden, owned by the main window.
class TWinMemoDialog : public TWinWindow, public IResultFormView {
 public:
  // dialogs (which show a failure that reaches the window procedure) and metrics must outlive
  // the dialog, and so must what the controls' clicks use.
  TWinMemoDialog(const TFormDesign& design, std::vector<TMemoDialogControl> controls, HWND owner,
                 IDialogs& dialogs, const TUiMetrics& metrics);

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

  std::vector<TMemoDialogControl> FRows;
  std::map<std::string, HWND> FControls;
  HWND FMemo1 = nullptr;
  bool FPlaced = false;
  bool FModal = false;
  bool FResultOk = false;
};

}  // namespace tolvane
