// TQtResultForm: the results dialog on Qt.
#include "QtResultForm.h"

#include "window/ResFormU1.h"
#include "window/ResultFormDesign.h"

namespace tolvane {

TQtResultForm::TQtResultForm(TResultForm& form, QWidget* parent)
    : TQtMemoDialog(kResultFormDesign, BindMemoDialogControls(form, ResultFormControls()), parent) {
}

}  // namespace tolvane
