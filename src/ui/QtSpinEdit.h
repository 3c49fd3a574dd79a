// TQtSpinEdit: a number box on Qt, an edit field with up and down arrows.
#pragma once

#include <QAbstractSpinBox>

#include "window/SpinEdit.h"

namespace tolvane {

// A number box on Qt: the core's TSpinEdit (value, setting, stepping) on an edit field with
// arrows. Change is emitted on every change of the text, typed or set.
class TQtSpinEdit : public QAbstractSpinBox, public TSpinEdit {
  Q_OBJECT

 public:
  explicit TQtSpinEdit(QWidget* parent = nullptr);

  // TSpinEdit
  std::string Text() const override;
  void SetText(const std::string& text) override;

  void stepBy(int steps) override;

 signals:
  void Change();

 protected:
  StepEnabled stepEnabled() const override;
};

}  // namespace tolvane
