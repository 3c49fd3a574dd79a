// TQtListBox: a list box of rule lines on Qt.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

#include "window/ListBoxView.h"

namespace tolvane {

// A list box on Qt: single selection, items of height 13, kept in the order they come. With the
// keyboard's focus and no current line (an empty list, say) it draws a focus frame where the
// first line would stand, so that focus is seen.
class TQtListBox : public QListWidget, public IListBoxView {
 public:
  explicit TQtListBox(QWidget* parent);

  std::vector<std::string> Lines() const override;
  void SetLines(const TRuleList& lines) override;
  int SelectedIndex() const override;
  void Append(const std::string& line) override;
  void Delete(int index) override;
  void Clear() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace tolvane
