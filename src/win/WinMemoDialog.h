// TWinMemoDialog: a memo dialog on the Windows API (the results dialog, a report dialog), built
// from its design.
#pragma once

#include <string>
#include <vector>

#include "WinModalDialog.h"
#include "window/MemoDialogControls.h"
#include "window/ResultFormView.h"

namespace tolvane {

// A dialog window with a dialog border, a read-only memo and buttons, each control where its
// design puts it. Created hidden, owned by the main window. A button that closes the dialog with
// OK ends its modal show with "Finish" (the result OK).
class TWinMemoDialog : public TWinModalDialog, public IResultFormView {
 public:
  // dialogs (which show a failure that reaches the window procedure) and metrics must outlive
  // the dialog, and so must what the controls' clicks use.
  TWinMemoDialog(const TFormDesign& design, std::vector<TMemoDialogControl> controls, HWND owner,
                 IDialogs& dialogs, const TUiMetrics& metrics);

  // IResultFormView
  TWindowRect Bounds() const override { return OuterBounds(); }
  bool Placed() const override { return Shown(); }
  TWindowRect WorkArea() const override { return WorkAreaOfScreen(); }
  void SetMemoLines(const std::vector<std::string>& lines) override;
  void SetButtonEnabled(const std::string& name, bool enabled) override;
  void MoveTo(int left, int top) override { MoveWindowTo(left, top); }
  void RunModal() override { ShowModal(); }

 protected:
  IWindowView& WindowView() override { return *this; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCommand(int id, int code);

  std::vector<TMemoDialogControl> FRows;
  HWND FMemo1 = nullptr;
};

}  // namespace tolvane
