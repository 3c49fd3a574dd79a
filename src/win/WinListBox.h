// TWinListBox: a list box of rule lines on the Windows API.
#pragma once

#include <string>
#include <vector>

#include "WinApi.h"
#include "window/ListBoxView.h"

namespace tolvane {

// The view of one system list box (single selection, not sorted): its lines are the box's
// items, in UTF-8. The box belongs to its window, which destroys it.
class TWinListBox : public IListBoxView {
 public:
  explicit TWinListBox(HWND box) : FBox(box) {}

  HWND Handle() const { return FBox; }

  std::vector<std::string> Lines() const override;
  void SetLines(const TRuleList& lines) override;
  int SelectedIndex() const override;
  void Append(const std::string& line) override;
  void Delete(int index) override;
  void Clear() override;

 private:
  HWND FBox;
};

}  // namespace tolvane
