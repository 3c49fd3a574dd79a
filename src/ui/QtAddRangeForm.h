// TQtAddRangeForm: the "Add Range" dialog of the workbench on Qt, built from its design and bound
// to the core's TAddRangeForm.
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "window/AddRangeFormView.h"

class QRadioButton;

namespace tolvane {

class TAddRangeForm;
class TQtSpinEdit;

// The dialog's widgets, each where its design puts it and named after it; every click goes to
// the handler its row names, through the form's guard. Created hidden with the main window as its
// parent; destroyed with its TAddRangeForm. Escape and the close button end it as Cancel does.
class TQtAddRangeForm : public QDialog, public IAddRangeFormView {
 public:
  TQtAddRangeForm(TAddRangeForm& form, QWidget* parent);

  // IAddRangeFormView
  TWindowRect Bounds() const override;
  bool Placed() const override { return FPlaced; }
  TWindowRect WorkArea() const override;
  TSpinEdit& SpinEdit(const std::string& name) override;
  bool Checked(const std::string& name) const override;
  void Check(const std::string& name) override;
  void MoveTo(int left, int top) override { move(left, top); }
  void CloseModal() override { accept(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::map<std::string, TQtSpinEdit*> FSpinEdits;
  std::map<std::string, QRadioButton*> FRadioButtons;
  bool FPlaced = false;
};

}  // namespace tolvane
