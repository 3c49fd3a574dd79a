// TQuenzFrontEnd: what the start-up handling does through the main window while it is created.
#pragma once

#include "app/FrontEnd.h"
#include "window/Dialogs.h"

namespace tolvane {

class TQuenz;

// The main window's front end of the command-line handling: its boxes, its rule lists, its run,
// its release. Lives for one call of FormCreate.
class TQuenzFrontEnd : public TFrontEnd {
 public:
  TQuenzFrontEnd(TQuenz& quenz, IDialogs& dialogs) : FQuenz(quenz), FDialogs(dialogs) {}

  void ShowHelp() override;
  void ShowParameterError() override;
  void ReadSettingsFile(const std::string& fileName) override;
  void ProcessMap(const std::string& inputFile, const std::string& outputFile,
                  const std::string& logFile, const std::string& detailedLogFile,
                  bool silent) override;
  void ProcessMaps(const std::vector<TMapJob>& jobs, const std::string& logFile,
                   const std::string& detailedLogFile, bool silent) override;
  void ReleaseAndQuit() override;
  void ScrollToLeft() override;

 private:
  TQuenz& FQuenz;
  IDialogs& FDialogs;
};

}  // namespace tolvane
