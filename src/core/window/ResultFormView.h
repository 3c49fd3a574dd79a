// IResultFormView: the results dialog as a toolkit shows it (and so every memo dialog: the
// workbench's reports too).
#pragma once

#include <string>
#include <vector>

#include "window/DialogView.h"

namespace tolvane {

// The results dialog as a toolkit shows it.
class IResultFormView : public IDialogView {
 public:
  // Replaces the lines of Memo1.
  virtual void SetMemoLines(const std::vector<std::string>& lines) = 0;
  // Enables or disables the button of that design name, which must be one of the dialog's; the
  // focus leaves a button that is disabled.
  virtual void SetButtonEnabled(const std::string& name, bool enabled) = 0;
};

}  // namespace tolvane
