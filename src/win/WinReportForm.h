// TWinReportForm: a report dialog of the workbench on the Windows API, built from its design and
// bound to the core's TReportForm.
#pragma once

#include "WinMemoDialog.h"

namespace tolvane {

class TReportForm;

// A report dialog's window: Memo1, OkBtn ("Close"), Button1 ("Save As Text...") and where the
// report offers its action, Button2. Created
// hidden through the main window, which owns it; destroyed with its TReportForm.
class TWinReportForm : public TWinMemoDialog {
 public:
  // form and metrics must outlive the dialog.
  TWinReportForm(TReportForm& form, HWND owner, IDialogs& dialogs, const TUiMetrics& metrics);
};

}  // namespace tolvane
