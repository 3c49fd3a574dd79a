// TQtSpinEdit: a number box on Qt, an edit field with up and down arrows.
#pragma once

#include <QAbstractSpinBox>

#include "window/SpinEdit.h"

namespace tolvane {

// The Qt widget of a number box; its rules (value, setting, stepping) are the core's TSpinEdit,
// which Box() gives. Change is emitted on every change of the text, typed or set.
class TQtSpinEdit : public QAbstractSpinBox, public ISpinEditView {
  Q_OBJECT

 public:
  explicit TQtSpinEdit(QWidget* parent = nullptr);

  TSpinEdit& Box() { return FBox; }

  // ISpinEditView
  std::string Text() const override;
  void SetText(const std::string& text) override;

  void stepBy(int steps) override;

 signals:
  void Change();

 protected:
  StepEnabled stepEnabled() const override;

 private:
  TSpinEdit FBox{*this};
};

}  // namespace tolvane
