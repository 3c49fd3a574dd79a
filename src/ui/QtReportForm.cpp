// TQtReportForm: a report dialog on Qt.
#include "QtReportForm.h"

#include "window/ReportForm.h"

namespace tolvane {

TQtReportForm::TQtReportForm(TReportForm& form, QWidget* parent)
    : TQtMemoDialog(form.Design(), BindMemoDialogControls(form, form.Controls()), parent) {}

}  // namespace tolvane
