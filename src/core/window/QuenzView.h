// IQuenzView: what the main window's handlers need of a toolkit's main window: its list boxes,
// number boxes, scrolling strip, results dialogs, and its release.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "window/AddRangeFormView.h"
#include "window/ListBoxView.h"
#include "window/ResultFormView.h"
#include "window/WindowView.h"

namespace tolvane {

class TAddRangeForm;
class TQuenz;
class TReportForm;
class TResultForm;
class TSpinEdit;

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
  // Creates the toolkit's report dialog for form (a memo dialog as the results dialog is, built
  // from form's design), owned by this window, hidden.
  virtual std::unique_ptr<IResultFormView> CreateReportFormView(TReportForm& form) = 0;
  // Creates the toolkit's "Add Range" dialog for form, built from its design, owned by this
  // window, hidden.
  virtual std::unique_ptr<IAddRangeFormView> CreateAddRangeFormView(TAddRangeForm& form) = 0;
  // Queues the release of the window and the end of the program: both take effect once the
  // event loop runs. The window must then never be shown.
  virtual void Release() = 0;
  // Closes the window, which ends the program.
  virtual void Close() = 0;
};

}  // namespace tolvane
