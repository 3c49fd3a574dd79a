// Creating in-memory results.
#include "run/PlainResultFormOwner.h"

namespace tolvane {

TPlainResultFormOwner::TPlainResultFormOwner(TPlainResultForm::TShowHook onShow,
                                             TWindowRect ownerBounds, TWindowRect formBounds)
    : FOnShow(std::move(onShow)), FOwnerBounds(ownerBounds), FFormBounds(formBounds) {}

std::unique_ptr<IResultForm> TPlainResultFormOwner::CreateResultForm() {
  ++FCreatedCount;
  return std::make_unique<TPlainResultForm>(FFormBounds, FOnShow);
}

}  // namespace tolvane
