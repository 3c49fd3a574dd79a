// TResultForm: the results dialog's behaviour.
#include "window/ResFormU1.h"

#include <iterator>
#include <utility>

#include "window/ErrorBox.h"
#include "window/QuenzView.h"
#include "window/ResultFormDesign.h"

namespace tolvane {

TResultForm::TResultForm(IDialogs& dialogs, IQuenzView& owner)
    : FDialogs(dialogs), FSaveDialog1(dialogs, kResultSaveDialog1) {
  FView = owner.CreateResultFormView(*this);
  FormCreate();
}

TResultForm::~TResultForm() = default;

void TResultForm::Fire(void (TResultForm::*handler)()) {
  RunGuarded(FDialogs, FView.get(), [&] { (this->*handler)(); });
}

void TResultForm::FormCreate() {
  FDetailedLog = std::make_unique<TDetailedLog>();
  FSummary.clear();
  FView->SetMemoLines(FSummary);
}

void TResultForm::AppendSummary(const std::vector<std::string>& lines) {
  FSummary.insert(FSummary.end(), lines.begin(), lines.end());
  FView->SetMemoLines(FSummary);
}

void TResultForm::AppendSummary(std::vector<std::string>&& lines) {
  if (FSummary.empty()) {
    FSummary = std::move(lines);
  } else {
    FSummary.insert(FSummary.end(), std::make_move_iterator(lines.begin()),
                    std::make_move_iterator(lines.end()));
  }
  FView->SetMemoLines(FSummary);
}

TWindowRect TResultForm::Bounds() const {
  return FView->Bounds();
}

void TResultForm::MoveTo(int left, int top) {
  FView->MoveTo(left, top);
}

void TResultForm::ShowModal() {
  FDialogs.ShowModal(*this);
}

void TResultForm::Button1Click() {
  if (!FSaveDialog1.Execute(FView.get())) return;
  if (FDetailedLines != nullptr) {
    FDetailedLines->SaveToFile(FSaveDialog1.FileName());
  } else {
    FDetailedLog->SaveToFile(FSaveDialog1.FileName());
  }
}

}  // namespace tolvane
