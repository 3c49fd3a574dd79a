// TQtMemoDialog: a memo dialog on Qt (the results dialog, a report dialog), built from its design.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "window/MemoDialogControls.h"
#include "window/ResultFormView.h"

class QPlainTextEdit;

namespace tolvane {

// A dialog with a dialog border, a read-only memo and buttons, each control where its design
// puts it and named after it. Created hidden with the main window as its parent.
class TQtMemoDialog : public QDialog, public IResultFormView {
 public:
  TQtMemoDialog(const TFormDesign& design, const std::vector<TMemoDialogControl>& controls,
                QWidget* parent);

  // IResultFormView. Until the dialog is first shown, its outer size is its client size with the
  // main window's frame margins (where the main window is shown).
  TWindowRect Bounds() const override;
  bool Placed() const override { return FPlaced; }
  TWindowRect WorkArea() const override;
  void SetMemoLines(const std::vector<std::string>& lines) override;
  void SetButtonEnabled(const std::string& name, bool enabled) override;
  void MoveTo(int left, int top) override { move(left, top); }
  void RunModal() override { exec(); }

 protected:
  // Escape does not close the dialog: it has no cancel button.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPlainTextEdit* FMemo1 = nullptr;
  bool FPlaced = false;
};

}  // namespace tolvane
