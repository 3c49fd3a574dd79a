// TAddRangeForm: the "Add Range" dialog's behaviour.
#include "window/AddRangeForm.h"

#include "run/RuleRange.h"
#include "window/AddRangeFormDesign.h"
#include "window/AddRangeFormView.h"
#include "window/CentreRect.h"
#include "window/Dialogs.h"
#include "window/ErrorBox.h"
#include "window/QuenzView.h"
#include "window/SpinEdit.h"

namespace tolvane {

// The view is created first because Check, Bounds and MoveTo all go through FView; the dialog
// opens with the objects layer and a shift checked.
TAddRangeForm::TAddRangeForm(IDialogs& dialogs, IQuenzView& owner) : FDialogs(dialogs) {
  FView = owner.CreateAddRangeFormView(*this);
  FView->Check(LayerButtonName(TLayerKind::Objects));
  FView->Check(kShiftButton);
  // CentreRect halves each size before adding. For example, an owner at left 100 and 800 wide with
  // a dialog 401 wide gives 100 + 400 - 200 = 300.
  const TWindowRect placed = CentreRect(owner.Bounds(), FView->Bounds());
  FView->MoveTo(placed.Left, placed.Top);
}

TAddRangeForm::~TAddRangeForm() = default;

void TAddRangeForm::Fire(void (TAddRangeForm::*handler)()) {
  RunGuarded(FDialogs, FView.get(), [&] { (this->*handler)(); });
}

// FLines is emptied first so that a result left from an earlier show cannot count as accepted;
// only OkBtnClick fills it, and the return value is read from it alone.
bool TAddRangeForm::ShowModal() {
  FLines.clear();
  FDialogs.ShowModal(*this);
  return !FLines.empty();
}

TLayerKind TAddRangeForm::CheckedLayer() const {
  // Returns the first checked button in kLayerKinds order; if none is checked, the objects layer
  // is returned.
  for (const TLayerKind layer : kLayerKinds) {
    if (FView->Checked(LayerButtonName(layer))) return layer;
  }
  return TLayerKind::Objects;
}

void TAddRangeForm::OkBtnClick() {
  TRuleRange range;
  range.First = FView->SpinEdit(kFirstNumberBox).Value();
  range.Last = FView->SpinEdit(kLastNumberBox).Value();
  range.NewNumber = FView->SpinEdit(kNewNumberBox).Value();
  range.AllToOne = FView->Checked(kAllToOneButton);
  const TLayerKind layer = CheckedLayer();
  // Checked before anything is kept: a refused range leaves the dialog as it was.
  FLines = RuleRangeLines(layer, range);
  // FLayer is set only after RuleRangeLines has returned, so Layer() and Lines() always describe
  // the same accepted range.
  FLayer = layer;
  FView->CloseModal();
}

void TAddRangeForm::CancelBtnClick() {
  // Empty lines are what ShowModal reads as a cancel, so the caller adds nothing.
  FLines.clear();
  FView->CloseModal();
}

}  // namespace tolvane
