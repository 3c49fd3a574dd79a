// What the start-up handling of a command line acts on: the main window, or the console.
#pragma once

#include <string>

#include "run/RunRequest.h"

namespace tolvane {

// The actions the start-up handling calls on. Every operation may raise the program's
// exceptions; the handling does not catch them.
class IStartupActions {
 public:
  virtual ~IStartupActions() = default;
  // The help box (caption "Furcadia Tolvane", the help text, an information icon).
  virtual void ShowHelp() = 0;
  // The parameter error box (caption "Furcadia Tolvane", the parameter error text, error icon).
  virtual void ShowParameterError() = 0;
  // Loads the settings file into the five rule lists.
  virtual void ReadSettingsFile(const std::string& fileName) = 0;
  // One processing run with the loaded rule lists.
  virtual void ProcessMap(const TRunRequest& request) = 0;
  // Queues the release of the main window and the end of the program (silent batch job).
  virtual void ReleaseAndQuit() = 0;
  // Shows the rule editors' strip from its left end.
  virtual void ScrollToLeft() = 0;
};

}  // namespace tolvane
