// Qt widgets made from the rows of the windows' design tables, and the Qt side of a window's
// place on the screen.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

#include "run/ResultForm.h"
#include "window/ControlDesign.h"
#include "window/QuenzView.h"

class QRect;

namespace tolvane {

// A list box on Qt: single selection, items of height 13, kept in the order they come. With the
// keyboard's focus and no current line (an empty list, say) it draws a focus frame where the
// first line would stand, so that focus is seen.
class TQtListBox : public QListWidget, public IListBoxView {
 public:
  explicit TQtListBox(QWidget* parent);

  std::vector<std::string> Lines() const override;
  void SetLines(const std::vector<std::string>& lines) override;
  int SelectedIndex() const override;
  void Append(const std::string& line) override;
  void Delete(int index) override;
  void Clear() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// Creates the widget of one control of kind with its design name, caption and bounds inside
// parent. A scrolling box gets an inner strip (object name "Strip") that holds its controls.
QWidget* CreateControl(TControlKind kind, const std::string& name, const std::string& caption,
                       const TBounds& bounds, QWidget* parent);

// The widget that holds a control's children: the strip of a scrolling box, else the control.
QWidget* ChildHolder(QWidget* control);

// Sizes the strip of every scrolling box inside window to its controls and sets it as the
// box's content. Call it once all controls exist.
void FinishScrollBoxes(QWidget& window);

TWindowRect ToWindowRect(const QRect& rect);

// The part of the screen that widget's windows may take.
TWindowRect WorkAreaOf(const QWidget& widget);

}  // namespace tolvane
