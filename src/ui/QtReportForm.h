// TQtReportForm: a report dialog of the workbench on Qt, built from its design and bound to the
// core's TReportForm.
#pragma once

#include "QtMemoDialog.h"

namespace tolvane {

class TReportForm;

// A report dialog's widgets: Memo1, OkBtn ("Close"), Button1 ("Save As Text...") and where the
// report offers its action, Button2. Created
// hidden through the main window, which is its parent; destroyed with its TReportForm.
class TQtReportForm : public TQtMemoDialog {
 public:
  TQtReportForm(TReportForm& form, QWidget* parent);
};

}  // namespace tolvane
