// TResultForm: the results dialog's behaviour.
#include "window/ResFormU1.h"

#include "window/CentreRect.h"
#include "window/ErrorBox.h"
#include "window/QuenzView.h"
#include "window/ResultFormDesign.h"

namespace tolvane {

// The view must exist before FormCreate fills its memo. Unlike TReportForm, the constructor does
// not centre the dialog, so the caller uses CentreOn.
TResultForm::TResultForm(IDialogs& dialogs, IQuenzView& owner, const TRunResult& results)
    : FDialogs(dialogs), FResults(results), FSaveDialog1(dialogs, kResultSaveDialog1) {
  FView = owner.CreateResultFormView(*this);
  FormCreate();
}

TResultForm::~TResultForm() = default;

// The view is the guard's parent, so a failed save shows its error box over this dialog.
void TResultForm::Fire(void (TResultForm::*handler)()) {
  RunGuarded(FDialogs, FView.get(), [&] { (this->*handler)(); });
}

void TResultForm::FormCreate() {
  FView->SetMemoLines(FResults.Summary);
}

TWindowRect TResultForm::Bounds() const {
  return FView->Bounds();
}

// The dialog is centred using its current bounds, so its size must be final first.
void TResultForm::CentreOn(const TWindowRect& owner) {
  const TWindowRect placed = CentreRect(owner, Bounds());
  FView->MoveTo(placed.Left, placed.Top);
}

void TResultForm::ShowModal() {
  FDialogs.ShowModal(*this);
}

// A cancelled file dialog writes nothing. Lines given through SaveDetailedFrom take precedence
// over the run's own DetailedLog.
void TResultForm::Button1Click() {
  if (!FSaveDialog1.Execute(FView.get())) return;
  if (FDetailedLines != nullptr) {
    FDetailedLines->SaveToFile(FSaveDialog1.FileName());
  } else {
    DetailedLog().SaveToFile(FSaveDialog1.FileName());
  }
}

}  // namespace tolvane
