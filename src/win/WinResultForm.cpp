// TWinResultForm: the results dialog on the Windows API.
#include "WinResultForm.h"

#include "window/ResFormU1.h"
#include "window/ResultFormDesign.h"

namespace tolvane {

TWinResultForm::TWinResultForm(TResultForm& form, HWND owner, IDialogs& dialogs,
                               const TUiMetrics& metrics)
    : TWinMemoDialog(kResultFormDesign, BindMemoDialogControls(form, ResultFormControls()), owner,
                     dialogs, metrics) {}

}  // namespace tolvane
