// The window's front end of the start-up handling.
#pragma once

#include "Dialogs.h"
#include "app/FrontEnd.h"

namespace tolvane {

class TQuenz;

// What the command-line handling does through the main window while it is being created: its
// boxes, its rule lists, its run, its release. Lives for one call of FormCreate.
class TQuenzFrontEnd : public TFrontEnd {
 public:
  TQuenzFrontEnd(TQuenz& quenz, IDialogs& dialogs) : FQuenz(quenz), FDialogs(dialogs) {}

  void ShowHelp() override;
  void ShowParameterError() override;
  void ReadSettingsFile(const std::string& fileName) override;
  void ProcessMap(const std::string& inputFile, const std::string& outputFile,
                  const std::string& logFile, const std::string& detailedLogFile,
                  bool silent) override;
  void ReleaseAndQuit() override;
  void ScrollToLeft() override;

 private:
  TQuenz& FQuenz;
  IDialogs& FDialogs;
};

}  // namespace tolvane
