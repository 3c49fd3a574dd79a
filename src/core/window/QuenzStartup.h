// TQuenzStartup: what the start-up handling does through the main window while it is created.
#pragma once

#include "app/StartupActions.h"
#include "window/Dialogs.h"

namespace tolvane {

class TQuenz;

// The main window's start-up actions: its boxes, its rule lists, its run, its release. Lives for
// one call of FormCreate.
class TQuenzStartup : public IStartupActions {
 public:
  TQuenzStartup(TQuenz& quenz, IDialogs& dialogs) : FQuenz(quenz), FDialogs(dialogs) {}

  void ShowHelp() override;
  void ShowParameterError() override;
  void ReadSettingsFile(const std::string& fileName) override;
  void ProcessMap(const TRunRequest& request) override;
  void ProcessMaps(const std::vector<TMapJob>& jobs, const TRunRequest& request) override;
  void ProcessDreamFiles(const TDreamFiles& files, const TParsedCommandLine& parsed) override;
  void ReleaseAndQuit() override;
  void ScrollToLeft() override;

 private:
  TQuenz& FQuenz;
  IDialogs& FDialogs;
};

}  // namespace tolvane
