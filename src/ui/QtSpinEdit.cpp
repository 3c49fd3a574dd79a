// TQtSpinEdit: a number box on Qt.
#include "QtSpinEdit.h"

#include <QLineEdit>

namespace tolvane {

TQtSpinEdit::TQtSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  // Connected to the line edit's text, so typing and SetText both emit Change, including the first
  // setting to 0.
  connect(lineEdit(), &QLineEdit::textChanged, this, &TQtSpinEdit::Change);
  SetValue(0);
}

std::string TQtSpinEdit::Text() const {
  return lineEdit()->text().toStdString();
}

void TQtSpinEdit::SetText(const std::string& text) {
  lineEdit()->setText(QString::fromStdString(text));
}

void TQtSpinEdit::stepBy(int steps) {
  if (!CanStepBy(steps)) return;
  StepBy(steps);
  // Selecting the text after a step lets typing replace the new value.
  lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TQtSpinEdit::stepEnabled() const {
  // Each arrow is enabled when a single step in its direction is allowed.
  StepEnabled enabled = StepNone;
  if (CanStepBy(1)) enabled |= StepUpEnabled;
  if (CanStepBy(-1)) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace tolvane
