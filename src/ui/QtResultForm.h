// TQtResultForm: the results dialog on Qt, built from the design tables and bound to the core's
// TResultForm.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "window/QuenzView.h"

class QPlainTextEdit;

namespace tolvane {

// The results dialog's widgets: Memo1, OkBtn ("Finish") and Button1 ("Save Detailed"). Created
// hidden by the run through the main window, which is its parent; destroyed with the run's
// TResultForm.
class TQtResultForm : public QDialog, public IResultFormView {
 public:
  TQtResultForm(TResultForm& form, QWidget* parent);

  // IResultFormView. Until the dialog is first shown, its outer size is its client size with the
  // main window's frame margins (where the main window is shown).
  TWindowRect Bounds() const override;
  bool Placed() const override { return FPlaced; }
  TWindowRect WorkArea() const override;
  void SetMemoLines(const std::vector<std::string>& lines) override;
  void MoveTo(int left, int top) override { move(left, top); }

 protected:
  // Escape does not close the dialog: it has no cancel button.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPlainTextEdit* FMemo1 = nullptr;
  bool FPlaced = false;
};

}  // namespace tolvane
