// TWinReportForm: a report dialog on the Windows API.
#include "WinReportForm.h"

#include "window/ReportForm.h"
#include "window/ReportFormDesign.h"

namespace tolvane {

TWinReportForm::TWinReportForm(TReportForm& form, HWND owner, const TUiMetrics& metrics)
    : TWinMemoDialog(form.Design(), BindMemoDialogControls(form, ReportFormControls()), owner,
                     metrics) {}

}  // namespace tolvane
