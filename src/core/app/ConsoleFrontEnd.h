// The console front end: the command line handled where there is no display, with the boxes'
// texts on standard output or standard error and the outcome in the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/StartupActions.h"
#include "run/RuleLists.h"

namespace tolvane {

// Shown with the help text when the program is started with no argument and no display.
inline constexpr const char* kNoDisplayText = "No display: the window cannot be opened.";
// The answer to "--version".
inline constexpr const char* kVersionText = "furcadia-tolvane 1.20";
// The program's name, in front of a console message that names its file.
inline constexpr const char* kProgramName = "furcadia-tolvane";

// The warning of a batch job whose settings file is not a settings file (it runs with no rules).
std::string NotASettingsFileWarning(const std::string& fileName);

// Runs the command line (arguments without the program's own path) with no window and returns
// the exit status: 0 for "/?" (help on out) and for a batch job that succeeds (its summary log on
// out unless "/s"); 1 for a batch job that fails (its message on err, as the error box shows
// it); 2 for no argument, an incomplete command line or an option after a file name (help or
// parameter error text on err). The help is the console's (ConsoleHelpText). Nothing else is
// printed, but for the habits of a command-line tool, which the window does not have: "--help"
// or "--version" as the only argument prints the help or kVersionText on out (status 0), a batch
// job whose settings file or input map is a Unix-style option naming no file ("-s") gets the
// usage error UnixStyleOptionText on err (status 2) and does nothing, and a batch job whose
// settings file is not a settings file warns on err (its status stays as the job's). A batch job
// also prints the rule check's warnings on err before it runs (see PrintBatchWarnings), and the
// console commands "--inventory" and "--check" run as app/ConsoleCommands.h says.
// A failure of out (a full device, a broken pipe, a standard output closed from the start) is a
// failure too: "furcadia-tolvane: standard output: Stream write error." on err, status 1.
// A program that is a console program only (no window to open) answers no argument with the help
// alone, status 2, rather than saying that there is no display.
enum class TConsoleProgram { WindowWithoutDisplay, ConsoleOnly };
int RunConsole(const std::vector<std::string>& args);
int RunConsole(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               TConsoleProgram program = TConsoleProgram::WindowWithoutDisplay);

// A failure's text as the console prints it: the error box's text, after the program's name and
// the file the failure is about where the message does not name it itself
// ("furcadia-tolvane: in.map: Stream read error."). The file is the one the failure carries, or
// else fileName (the file a console command was working on). A failure about no known file is
// the error box's text alone, as a batch job's box would show it.
std::string ConsoleFailureText(const std::exception& failure, const std::string& fileName = {});

// The console's start-up actions: it holds its own rule lists and writes the boxes' texts to
// streams. The results of a run are not shown; the summary a results dialog would show is kept
// for the caller.
class TConsoleFrontEnd : public IStartupActions {
 public:
  // helpAsked: the help box answers "/?" (standard output, status 0) rather than an incomplete
  // command line (standard error, status 2).
  TConsoleFrontEnd(std::ostream& out, std::ostream& err, bool helpAsked);

  void ShowHelp() override;
  void ShowParameterError() override;
  // Loads the settings file; warns on err when it is not a settings file, and prints the rule
  // check's warnings.
  void ReadSettingsFile(const std::string& fileName) override;
  void ProcessMap(const TRunRequest& request) override;
  // Saves the named logs, then prints the summary of all maps on out unless silent, and each
  // failed map with its message on err; a failed map makes the exit status 1.
  void ProcessMaps(const std::vector<TMapJob>& jobs, const TRunRequest& request) override;
  // The scripts' summary on out (unless silent), the files not copied, the scripts' warnings
  // (PrintDreamWarnings) and the failures on err; a failure sets status 1, a warning does not.
  void ProcessDreamFiles(const TDreamFiles& files, const TParsedCommandLine& parsed) override;
  // The console ends with the handling anyway: nothing to queue.
  void ReleaseAndQuit() override {}
  void ScrollToLeft() override {}

  // The exit status the boxes shown so far call for.
  int ExitStatus() const { return FExitStatus; }
  const TRuleLists& Lists() const { return FLists; }
  // The summary of the last run whose results were shown (not silent); empty otherwise.
  const std::vector<std::string>& ShownSummary() const { return FShownSummary; }

 private:
  std::ostream& FOut;
  std::ostream& FErr;
  bool FHelpAsked;
  int FExitStatus = 0;
  TRuleLists FLists;
  std::vector<std::string> FShownSummary;
};

}  // namespace tolvane
