// What the command-line handling needs of a front end: the Qt window or the console.
#pragma once

#include <string>
#include <vector>

#include "run/MapBatch.h"

namespace tolvane {

// The actions the start-up handling calls on. Every operation may raise the program's
// exceptions; the handling does not catch them.
class TFrontEnd {
 public:
  virtual ~TFrontEnd() = default;
  // The help box (caption "Furcadia Tolvane", the help text, an information icon).
  virtual void ShowHelp() = 0;
  // The parameter error box (caption "Furcadia Tolvane", the parameter error text, error icon).
  virtual void ShowParameterError() = 0;
  // Loads the settings file into the five rule lists.
  virtual void ReadSettingsFile(const std::string& fileName) = 0;
  // One processing run with the front end's rule lists.
  virtual void ProcessMap(const std::string& inputFile, const std::string& outputFile,
                          const std::string& logFile, const std::string& detailedLogFile,
                          bool silent) = 0;
  // One job over several maps with the front end's rule lists (RunMapBatch): shows one
  // result for all of them unless silent, then saves the detailed log and the summary where
  // named. A map that fails is told among the results, and the program's status says so.
  virtual void ProcessMaps(const std::vector<TMapJob>& jobs, const std::string& logFile,
                           const std::string& detailedLogFile, bool silent) = 0;
  // Queues the release of the main window and the end of the program (silent batch job).
  virtual void ReleaseAndQuit() = 0;
  // Shows the rule editors' strip from its left end.
  virtual void ScrollToLeft() = 0;
};

}  // namespace tolvane
