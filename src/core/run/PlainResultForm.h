// Results held in memory only: the results of a run where no dialog is shown, as the console
// front end and the tests use them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "run/DetailedLog.h"
#include "run/ResultForm.h"

namespace tolvane {

// An IResultForm that keeps the detailed log and the summary lines in memory. ShowModal calls
// the show hook given at creation (if any) with the form, and otherwise does nothing.
class TPlainResultForm : public IResultForm {
 public:
  using TShowHook = std::function<void(TPlainResultForm&)>;

  explicit TPlainResultForm(TWindowRect bounds = {}, TShowHook onShow = {});

  TDetailedLog& DetailedLog() override { return FDetailedLog; }
  const TDetailedLog& DetailedLog() const { return FDetailedLog; }
  void AppendSummary(const std::vector<std::string>& lines) override;
  void AppendSummary(std::vector<std::string>&& lines) override;
  std::vector<std::string> SummaryLines() const override { return FSummary; }
  TWindowRect Bounds() const override { return FBounds; }
  void MoveTo(int left, int top) override;
  void ShowModal() override;

 private:
  TDetailedLog FDetailedLog;
  std::vector<std::string> FSummary;
  TWindowRect FBounds;
  TShowHook FOnShow;
};

}  // namespace tolvane
