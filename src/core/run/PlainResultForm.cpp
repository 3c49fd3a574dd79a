// In-memory results.
#include "run/PlainResultForm.h"

#include <iterator>
#include <utility>

namespace tolvane {

TPlainResultForm::TPlainResultForm(TWindowRect bounds, TShowHook onShow)
    : FBounds(bounds), FOnShow(std::move(onShow)) {}

void TPlainResultForm::AppendSummary(const std::vector<std::string>& lines) {
  FSummary.insert(FSummary.end(), lines.begin(), lines.end());
}

// When the summary is still empty, the whole vector is taken over by a move with no per-line copy;
// otherwise each string is moved onto the end, after the lines already there.
void TPlainResultForm::AppendSummary(std::vector<std::string>&& lines) {
  if (FSummary.empty()) {
    FSummary = std::move(lines);
    return;
  }
  FSummary.insert(FSummary.end(), std::make_move_iterator(lines.begin()),
                  std::make_move_iterator(lines.end()));
}

// Only the position changes; every other part of FBounds stays as it was.
void TPlainResultForm::MoveTo(int left, int top) {
  FBounds.Left = left;
  FBounds.Top = top;
}

void TPlainResultForm::ShowModal() {
  if (FOnShow) FOnShow(*this);
}

}  // namespace tolvane
