// In-memory results.
#include "run/PlainResultForm.h"

namespace tolvane {

TPlainResultForm::TPlainResultForm(TWindowRect bounds, TShowHook onShow)
    : FBounds(bounds), FOnShow(std::move(onShow)) {}

void TPlainResultForm::AppendSummary(const std::vector<std::string>& lines) {
  FSummary.insert(FSummary.end(), lines.begin(), lines.end());
}

void TPlainResultForm::MoveTo(int left, int top) {
  FBounds.Left = left;
  FBounds.Top = top;
}

void TPlainResultForm::ShowModal() {
  if (FOnShow) FOnShow(*this);
}

}  // namespace tolvane
