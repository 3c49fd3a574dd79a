// The owner of in-memory results: a window that is not there (the console), or a test's stand-in.
#pragma once

#include <cstddef>

#include "run/PlainResultForm.h"

namespace tolvane {

// An IResultFormOwner whose forms are TPlainResultForm objects. Every form gets the given form
// bounds and show hook; the owner reports the given owner bounds, and whether its shown results
// let the user read the detailed log.
class TPlainResultFormOwner : public IResultFormOwner {
 public:
  explicit TPlainResultFormOwner(TPlainResultForm::TShowHook onShow = {},
                                 TWindowRect ownerBounds = {}, TWindowRect formBounds = {},
                                 bool showsDetailedLog = true);

  std::unique_ptr<IResultForm> CreateResultForm() override;
  TWindowRect Bounds() const override { return FOwnerBounds; }
  bool ShowsDetailedLog() const override { return FShowsDetailedLog; }

  // How many forms have been created so far.
  std::size_t CreatedCount() const { return FCreatedCount; }

 private:
  TPlainResultForm::TShowHook FOnShow;
  TWindowRect FOwnerBounds;
  TWindowRect FFormBounds;
  bool FShowsDetailedLog;
  std::size_t FCreatedCount = 0;
};

}  // namespace tolvane
