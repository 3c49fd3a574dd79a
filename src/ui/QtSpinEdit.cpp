// TQtSpinEdit: a number box on Qt.
#include "QtSpinEdit.h"

#include <QLineEdit>

namespace tolvane {

TQtSpinEdit::TQtSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  connect(lineEdit(), &QLineEdit::textChanged, this, &TQtSpinEdit::Change);
  FBox.SetValue(0);
}

std::string TQtSpinEdit::Text() const {
  return lineEdit()->text().toStdString();
}

void TQtSpinEdit::SetText(const std::string& text) {
  lineEdit()->setText(QString::fromStdString(text));
}

void TQtSpinEdit::stepBy(int steps) {
  if (!FBox.CanStepBy(steps)) return;
  FBox.StepBy(steps);
  lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TQtSpinEdit::stepEnabled() const {
  StepEnabled enabled = StepNone;
  if (FBox.CanStepBy(1)) enabled |= StepUpEnabled;
  if (FBox.CanStepBy(-1)) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace tolvane
