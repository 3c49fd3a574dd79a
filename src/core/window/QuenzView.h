// What the main window's handlers need of a toolkit's main window: its list boxes, number
// boxes, scrolling strip, results dialogs, and its release.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "window/WindowView.h"

namespace tolvane {

class IResultFormView;
class TQuenz;
class TResultForm;
class TSpinEdit;

// A list box of text lines with at most one selected line.
class IListBoxView {
 public:
  virtual ~IListBoxView() = default;
  virtual std::vector<std::string> Lines() const = 0;
  // Replaces every line; afterwards no line is selected.
  virtual void SetLines(const std::vector<std::string>& lines) = 0;
  // The selected line's index, or -1 when no line is selected.
  virtual int SelectedIndex() const = 0;
  virtual void Append(const std::string& line) = 0;
  // Deletes line index (which must exist); the others keep their order and none is selected.
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
};

// The main window as a toolkit shows it. Controls are found by their design names.
class IQuenzView : public IWindowView {
 public:
  // The list box or number box of that name; it must be one of the window's.
  virtual IListBoxView& ListBox(const std::string& name) = 0;
  virtual TSpinEdit& SpinEdit(const std::string& name) = 0;
  // Scrolls ScrollBox1 to its left end.
  virtual void ScrollToLeft() = 0;
  // Creates the toolkit's results dialog for form, owned by this window, hidden.
  virtual std::unique_ptr<IResultFormView> CreateResultFormView(TResultForm& form) = 0;
  // Queues the release of the window and the end of the program: both take effect once the
  // event loop runs. The window must then never be shown.
  virtual void Release() = 0;
  // Closes the window, which ends the program.
  virtual void Close() = 0;
};

// The results dialog as a toolkit shows it.
class IResultFormView : public IWindowView {
 public:
  // Replaces the lines of Memo1.
  virtual void SetMemoLines(const std::vector<std::string>& lines) = 0;
  // Moves the window's outer top left corner to (left, top).
  virtual void MoveTo(int left, int top) = 0;
};

}  // namespace tolvane
