// TQtAddRangeForm: the "Add Range" dialog on Qt.
#include "QtAddRangeForm.h"

#include <QPushButton>
#include <QRadioButton>

#include "QtControls.h"
#include "QtSpinEdit.h"
#include "window/AddRangeForm.h"
#include "window/AddRangeFormDesign.h"

namespace tolvane {

// Rows are taken in table order, so a row's Parent must be the name of an earlier row, or
// holders.at throws. Each new widget is stored under its own name, so later rows can be placed
// inside it.
TQtAddRangeForm::TQtAddRangeForm(TAddRangeForm& form, QWidget* parent) : QDialog(parent) {
  SetUpDialog(*this, kAddRangeForm);
  std::map<std::string, QWidget*> holders;
  for (const TControlDesign<TAddRangeForm>& row : AddRangeFormControls()) {
    QWidget* holder = row.Parent.empty() ? this : holders.at(row.Parent);
    QWidget* widget = CreateControl(row.Kind, row.Name, row.Caption, row.Bounds, holder);
    holders[row.Name] = widget;
    // The cast trusts the row's kind: it relies on CreateControl making a TQtSpinEdit for every
    // SpinEdit row.
    if (row.Kind == TControlKind::SpinEdit)
      FSpinEdits[row.Name] = static_cast<TQtSpinEdit*>(widget);
    if (row.Kind == TControlKind::RadioButton) {
      FRadioButtons[row.Name] = static_cast<QRadioButton*>(widget);
    }
    if (row.Kind == TControlKind::Button && row.Click != nullptr) {
      // The lambda holds form by reference and copies the row's handler. Each click passes that
      // handler to form.Fire.
      connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
              [&form, handler = row.Click] { form.Fire(handler); });
    }
  }
}

TWindowRect TQtAddRangeForm::Bounds() const {
  return DialogBounds(*this, FPlaced);
}

TWindowRect TQtAddRangeForm::WorkArea() const {
  return WorkAreaOf(*this);
}

// at throws std::out_of_range for a name that no SpinEdit row gave.
TSpinEdit& TQtAddRangeForm::SpinEdit(const std::string& name) {
  return *FSpinEdits.at(name);
}

bool TQtAddRangeForm::Checked(const std::string& name) const {
  return FRadioButtons.at(name)->isChecked();
}

void TQtAddRangeForm::Check(const std::string& name) {
  FRadioButtons.at(name)->setChecked(true);
}

void TQtAddRangeForm::showEvent(QShowEvent* event) {
  // Set before the base handler runs. From the first show on, Bounds takes the real frame geometry
  // instead of the estimate that DialogBounds builds.
  FPlaced = true;
  QDialog::showEvent(event);
}

}  // namespace tolvane
