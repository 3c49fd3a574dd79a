// TWinReportForm: a report dialog on the Windows API.
#include "WinReportForm.h"

#include "window/ReportForm.h"
#include "window/ReportFormDesign.h"

namespace tolvane {

TWinReportForm::TWinReportForm(TReportForm& form, HWND owner, IDialogs& dialogs,
                               const TUiMetrics& metrics)
    : TWinMemoDialog(form.Design(), BindMemoDialogControls(form, ReportFormControls()), owner,
                     dialogs, metrics) {}

}  // namespace tolvane
