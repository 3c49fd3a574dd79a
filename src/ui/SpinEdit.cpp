// TSpinEdit: the window's number box.
#include "SpinEdit.h"

#include <QLineEdit>
#include <limits>

#include "base/IntConvert.h"

namespace tolvane {

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  // This is connected before SetValue(0), so the constructor's own text emits Change as well.
  connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Change);
  SetValue(0);
}

std::int32_t TSpinEdit::Value() const {
  // Text that does not read as a number, for example empty text, counts as 0.
  return TryStrToInt(lineEdit()->text().toStdString()).value_or(0);
}

void TSpinEdit::SetValue(std::int32_t value) {
  SetText(QString::number(value));
}

QString TSpinEdit::Text() const {
  return lineEdit()->text();
}

void TSpinEdit::SetText(const QString& text) {
  lineEdit()->setText(text);
}

void TSpinEdit::stepBy(int steps) {
  // The sum is taken in 64 bits so that it cannot overflow. For example, 2147483647 + 1 =
  // 2147483648 is above the 32-bit maximum, so the value stays as it is.
  const std::int64_t stepped = static_cast<std::int64_t>(Value()) + steps;
  if (stepped < std::numeric_limits<std::int32_t>::min() ||
      stepped > std::numeric_limits<std::int32_t>::max()) {
    return;
  }
  SetValue(static_cast<std::int32_t>(stepped));
  // The stepped text is left selected, so typing replaces it.
  lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  const std::int32_t value = Value();
  StepEnabled enabled = StepNone;
  // At 2147483647 the up arrow is disabled, and at the minimum the down arrow is disabled.
  if (value < std::numeric_limits<std::int32_t>::max()) enabled |= StepUpEnabled;
  if (value > std::numeric_limits<std::int32_t>::min()) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace tolvane
