// TQtReportForm: a report dialog on Qt.
#include "QtReportForm.h"

#include "window/ReportForm.h"
#include "window/ReportFormDesign.h"

namespace tolvane {

TQtReportForm::TQtReportForm(TReportForm& form, QWidget* parent)
    : TQtMemoDialog(form.Design(), BindMemoDialogControls(form, ReportFormControls()), parent) {}

}  // namespace tolvane
