// TQuenz: the main window's behaviour, with its five rule editors, its menu and its file
// dialogs, written once for every toolkit against the main window's view.
#pragma once

#include <string>
#include <vector>

#include "app/DreamFiles.h"
#include "app/ParsedCommandLine.h"
#include "run/MapBatch.h"
#include "run/RuleLists.h"
#include "run/RunRequest.h"
#include "run/RunResult.h"
#include "window/Dialogs.h"
#include "window/FileDialog.h"
#include "window/WindowRect.h"

namespace tolvane {

class IListBoxView;
class IQuenzView;
class TReportForm;
class TSpinEdit;
struct TRuleEditorDesign;

// The main window. Its five list boxes are the only store of rules: a run and the settings
// files read and fill their lines. A toolkit builds the window's controls from the design
// tables (window/QuenzDesign.h), then creates a TQuenz on them, and forwards every event to the
// handler its row names through Fire, which shows a failure in the common error box.
class TQuenz {
 public:
  // Runs FormCreate with args (the command line without the program's path); a failure there is
  // shown in the common error box, and the window is usable as usual. view and dialogs must
  // outlive the window, and view's controls must all exist.
  TQuenz(IQuenzView& view, IDialogs& dialogs, const std::vector<std::string>& args = {});
  ~TQuenz();
  TQuenz(const TQuenz&) = delete;
  TQuenz& operator=(const TQuenz&) = delete;

  IQuenzView& View() const { return FView; }

  // Runs a click handler, or a number box's change handler, inside the guard of the error box.
  void Fire(void (TQuenz::*handler)());
  void Fire(void (TQuenz::*handler)(TSpinEdit&), TSpinEdit& sender);

  // The lines of the five list boxes, and replacing them.
  TRuleLists RuleLists() const;
  void SetRuleLists(const TRuleLists& lists);

  // One processing run with the rule lists of the window (see run/ProcessMap.h): once the run
  // is over, its results dialog centred on the window unless silent, then its logs saved.
  void ProcessMap(const std::string& inputFile, const std::string& outputFile,
                  const std::string& logFile, const std::string& detailedLogFile, bool silent);
  void ProcessMap(const TRunRequest& request);
  // One job over several maps with the rule lists of the window (see run/MapBatch.h): request's
  // logs and silence are those of the whole job. One results dialog for all maps, centred on the
  // window, unless silent, whose "Save Detailed" saves the detailed logs of all maps; then the
  // named logs are saved. A map that failed is told in the results, not in an error box, and
  // makes the exit status 1.
  void ProcessMaps(const std::vector<TMapJob>& jobs, const TRunRequest& request);
  // A folder job's scripts and other files after its maps (RunDreamFiles): unless the job is
  // silent, what they gave is shown in the DragonSpeak report; a failure sets the exit status.
  void ProcessDreamFiles(const TDreamFiles& files, const TParsedCommandLine& parsed);
  // Replaces the rule lists with the settings file's; on a failure they hold what the reader left.
  void ReadSettingsFile(const std::string& fileName);
  void WriteSettingsFile(const std::string& fileName) const;

  // The command-line help box with the given caption.
  void ShowHelp(const char* caption);
  // Queues the release of the window and the end of the program (a silent batch job).
  void Release();
  // Whether Release was called: the window must then never be shown.
  bool Released() const { return FReleased; }
  // The program's exit status as the window's creation leaves it: 1 where FormCreate failed (a
  // batch job that failed, so that a script sees it), else 0.
  // A job over several maps in which a map failed counts as a failed batch job.
  int ExitStatus() const { return FFormCreateFailed || FMapsFailed ? 1 : 0; }

  // The window's outer bounds, on which the results are centred; a window not yet shown counts
  // as centred on its work area, so that results shown by a batch job at start-up are centred on
  // the screen.
  TWindowRect Bounds() const;

  // Event handlers.
  void FormCreate(const std::vector<std::string>& args);
  void Process1Click();
  void LoadSettings1Click();
  void SaveSettings1Click();
  void Exit1Click();
  void CommandLine1Click();
  void About1Click();
  // The workbench: the inventory of maps chosen in an open dialog, with the window's rule lists,
  // and the check of the rule lists, each shown in a report dialog.
  void MapInventory1Click();
  void CheckRules1Click();
  // The report of a DragonSpeak script chosen in an open dialog under the window's rule lists, in
  // a report dialog whose "Save Renumbered..." (offered where a parameter can be rewritten)
  // writes the script renumbered where a save dialog says, which may be the script itself.
  void DragonSpeak1Click();
  // The "Add Range" dialog: the rule lines of the range it accepts appended to that layer's
  // list, and how many in a box.
  void AddRange1Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button11Click();
  void Button12Click();
  void Button13Click();
  void Button14Click();
  void Button15Click();
  void Button16Click();
  void SpinEdit1Change(TSpinEdit& sender);

 private:
  IListBoxView& List(const TRuleEditorDesign& editor) const;
  void AddRule(TLayerKind layer);
  void DeleteRule(TLayerKind layer);
  void ClearRules(TLayerKind layer);
  // The results dialog of a run, centred on the window, shown modally; its "Save Detailed" saves
  // detailedLines where given (several maps), else the run's detailed log.
  void ShowResults(const TRunResult& results, const TLineSpool* detailedLines = nullptr);
  // The DragonSpeak report's action: script renumbered with lists into a file chosen in a save
  // dialog over form; the report then tells the rewrite, and a box says what was written.
  // Returns false where the user cancelled.
  bool SaveRenumberedScript(const TRuleLists& lists, const std::string& script, TReportForm& form);

  IQuenzView& FView;
  IDialogs& FDialogs;
  TFileDialog FOpenDialog1;
  TFileDialog FSaveDialog1;
  TFileDialog FOpenDialog2;
  TFileDialog FSaveDialog2;
  TFileDialog FOpenDialog3;
  TFileDialog FOpenDialog4;
  TFileDialog FSaveDialog3;
  bool FReleased = false;
  bool FFormCreateFailed = false;
  bool FMapsFailed = false;
  // The output folder chosen last for several maps.
  std::string FOutputFolder;
};

}  // namespace tolvane
