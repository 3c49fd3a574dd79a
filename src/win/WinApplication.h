// TWinApplication: the program's window application on the Windows API: the common controls,
// the screen's metrics, the dialog layer, the main window and the event loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UiMetrics.h"
#include "WinDialogs.h"
#include "WinQuenz.h"

namespace tolvane {

// One per program run. Its windows go with it.
class TWinApplication {
 public:
  // Makes the themed common controls ready and reads the screen's DPI.
  TWinApplication();

  // Creates the main window with args (the command line without the program's path); its
  // creation handles the command line and may run a batch job, with its boxes and results.
  void CreateMainWindow(const std::vector<std::string>& args);
  // Shows the main window as show says (unless a silent batch job released it) and handles
  // events until the program is asked to end (the main window has gone).
  void Run(int show);
  // The program's exit status: 1 where the batch job failed, else 0.
  int ExitStatus() const { return FExitStatus; }

 private:
  TUiMetrics FMetrics;
  TWinDialogs FDialogs;
  std::unique_ptr<TWinQuenz> FQuenz;
  int FExitStatus = 0;
};

}  // namespace tolvane
