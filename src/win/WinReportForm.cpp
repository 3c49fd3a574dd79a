// TWinReportForm: a report dialog on the Windows API.
#include "WinReportForm.h"

#include "window/ReportForm.h"

namespace tolvane {

TWinReportForm::TWinReportForm(TReportForm& form, HWND owner, IDialogs& dialogs,
                               const TUiMetrics& metrics)
    : TWinMemoDialog(form.Design(), BindMemoDialogControls(form, form.Controls()), owner, dialogs,
                     metrics) {}

}  // namespace tolvane
