// TQtResultForm: the results dialog on Qt, built from the design tables and bound to the core's
// TResultForm.
#pragma once

#include "QtMemoDialog.h"

namespace tolvane {

class TResultForm;

// The results dialog's widgets: Memo1, OkBtn ("Finish") and Button1 ("Save Detailed"). Created
// hidden by the run through the main window, which is its parent; destroyed with the run's
// TResultForm.
class TQtResultForm : public TQtMemoDialog {
 public:
  TQtResultForm(TResultForm& form, QWidget* parent);
};

}  // namespace tolvane
