// Creating in-memory results.
#include "run/PlainResultFormOwner.h"

namespace tolvane {

TPlainResultFormOwner::TPlainResultFormOwner(TPlainResultForm::TShowHook onShow,
                                             TWindowRect ownerBounds, TWindowRect formBounds,
                                             bool showsDetailedLog)
    : FOnShow(std::move(onShow)),
      FOwnerBounds(ownerBounds),
      FFormBounds(formBounds),
      FShowsDetailedLog(showsDetailedLog) {}

// FCreatedCount goes up before the form is made, so CreatedCount includes every form handed out.
// Each form gets FFormBounds and its own copy of FOnShow, which the owner keeps for later forms.
std::unique_ptr<IResultForm> TPlainResultFormOwner::CreateResultForm() {
  ++FCreatedCount;
  return std::make_unique<TPlainResultForm>(FFormBounds, FOnShow);
}

}  // namespace tolvane
