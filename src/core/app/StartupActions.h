// What the start-up handling of a command line acts on: the main window, or the console.
#pragma once

#include <string>
#include <vector>

#include "app/DreamFiles.h"
#include "app/ParsedCommandLine.h"
#include "run/MapBatch.h"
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
  // One job over several maps with the loaded rule lists (RunMapBatch): request's input and
  // output are the folders, its logs and silence those of the whole job. Shows one result for
  // all maps unless silent, then saves the named logs. A map that fails is told among the
  // results, and the program's status says so.
  virtual void ProcessMaps(const std::vector<TMapJob>& jobs, const TRunRequest& request) = 0;
  // After the maps of a folder job, its scripts and other files (RunDreamFiles) with the loaded
  // rule lists; parsed is the job's command line. A front end that does not take them up leaves
  // them alone.
  virtual void ProcessDreamFiles(const TDreamFiles& /*files*/,
                                 const TParsedCommandLine& /*parsed*/) {}
  // Queues the release of the main window and the end of the program (silent batch job).
  virtual void ReleaseAndQuit() = 0;
  // Shows the rule editors' strip from its left end.
  virtual void ScrollToLeft() = 0;
};

}  // namespace tolvane
