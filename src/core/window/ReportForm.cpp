// TReportForm: a report dialog's behaviour.
#include "window/ReportForm.h"

#include <utility>

#include "base/TextFileWriter.h"
#include "window/CentreRect.h"
#include "window/ErrorBox.h"
#include "window/QuenzView.h"
#include "window/ReportFormDesign.h"

namespace tolvane {

// Members are initialised in declaration order, so FControls is filled and FView is created before
// FSaveDialog1 exists. The controls are filtered before the view is created, so Controls() is
// already complete when owner builds the view for this dialog.
TReportForm::TReportForm(IDialogs& dialogs, IQuenzView& owner, const TFormDesign& design,
                         std::vector<std::string> lines, TReportAction action)
    : FDialogs(dialogs),
      FDesign(design),
      FLines(std::move(lines)),
      FAction(std::move(action)),
      FSaveDialog1(dialogs, kReportSaveDialog1) {
  // Every design row is kept except the action button when FAction is empty: with no action, three
  // of the four rows remain.
  for (const auto& row : ReportFormControls()) {
    if (row.Name != kReportActionButton || FAction) FControls.push_back(row);
  }
  FView = owner.CreateReportFormView(*this);
  FView->SetMemoLines(FLines);
  // Centring needs the view's own size, so it can only happen after the view exists.
  const TWindowRect placed = CentreRect(owner.Bounds(), FView->Bounds());
  FView->MoveTo(placed.Left, placed.Top);
}

TReportForm::~TReportForm() = default;

// The memo is given the stored copy, so Lines() and what the memo shows stay the same.
void TReportForm::SetLines(std::vector<std::string> lines) {
  FLines = std::move(lines);
  FView->SetMemoLines(FLines);
}

void TReportForm::Fire(void (TReportForm::*handler)()) {
  // The view is passed as the guard's parent, so an error box opens over this dialog.
  RunGuarded(FDialogs, FView.get(), [&] { (this->*handler)(); });
}

void TReportForm::ShowModal() {
  FDialogs.ShowModal(*this);
}

void TReportForm::Button1Click() {
  // Execute returning false means the user cancelled, and nothing is written.
  if (!FSaveDialog1.Execute(FView.get())) return;
  SaveLinesToFile(FLines, FSaveDialog1.FileName());
}

void TReportForm::Button2Click() {
  // The button is disabled only when the action returns true; an exception thrown by the action
  // skips the disabling.
  if (FAction && FAction(*this)) FView->SetButtonEnabled(kReportActionButton, false);
}

}  // namespace tolvane
