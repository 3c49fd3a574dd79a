// TSpinEdit: the window's number box.
#pragma once

#include <QAbstractSpinBox>
#include <cstdint>

namespace tolvane {

// A one-line edit field holding a whole number, with up and down arrows. Any text may stand in
// it; its value is the text read as a 32-bit signed integer, 0 where the text does not read.
// There are no bounds: nothing is clamped. The arrows and the Up and Down keys step by 1 (a
// step that would leave the 32-bit range is not offered). Change is emitted on every change of
// the text, typed or set.
class TSpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  std::int32_t Value() const;
  // Writes value as decimal text.
  void SetValue(std::int32_t value);
  QString Text() const;
  void SetText(const QString& text);

  void stepBy(int steps) override;

 signals:
  void Change();

 protected:
  StepEnabled stepEnabled() const override;
};

}  // namespace tolvane
