// IResultFormView: the results dialog as a toolkit shows it.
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
};

}  // namespace tolvane
