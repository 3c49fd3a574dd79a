// TWinResultForm: the results dialog on the Windows API, built from the design tables and bound
// to the core's TResultForm.
#pragma once

#include "WinMemoDialog.h"

namespace tolvane {

class TResultForm;

// The results dialog's window: Memo1, OkBtn ("Finish") and Button1 ("Save Detailed"), with a
// dialog border. Created hidden by the run through the main window, which owns it; destroyed
// with the run's TResultForm.
class TWinResultForm : public TWinMemoDialog {
 public:
  // form, dialogs (which show a failure that reaches the window procedure) and metrics must
  // outlive the dialog.
  TWinResultForm(TResultForm& form, HWND owner, IDialogs& dialogs, const TUiMetrics& metrics);
};

}  // namespace tolvane
