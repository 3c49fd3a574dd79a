// The command line's fixed texts and the start-up handling of a command line.
#include "app/CommandLine.h"

#include "app/BatchJobFiles.h"
#include "app/DreamFiles.h"
#include "app/FolderJob.h"

namespace tolvane {

namespace {

// Lines are joined with a line feed between them and none after the last; the first line is found
// by address, so {"a", "", "b"} gives "a\n\nb" and an empty list gives "".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (&line != &lines.front()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

const std::string& HelpText() {
  // The text is built once, on the first call, and each later call returns the same reference.
  static const std::string text = JoinLines({
      "Command Line Parameters",
      "",
      "program [/s] [/?] [/l] [/d] settingsfile infile outfile [logfile] [detailedlogfile]",
      "",
      "/? - Shows this help window",
      "/s - Silent mode",
      "/l - Save log",
      "/d - Save detailed log",
      "",
      "Remember, any parameters with spaces must have quotes surrounding them.",
      "",
      "Also note- Parameters are not validated as well as they could be.",
      "Experiment first and be sure to back up your data.",
  });
  return text;
}

const std::string& ParameterErrorText() {
  static const std::string text = JoinLines({
      "Parameter Error: ",
      "Options must come before filenames, and both an input and output file need to be "
      "defined!",
  });
  return text;
}

void HandleCommandLine(const TParsedCommandLine& parsed, IStartupActions& actions) {
  switch (parsed.Action) {
    // None and Incomplete go on to ScrollToLeft below, Incomplete after showing the help; Help and
    // ParameterError return without scrolling.
    case TCommandLineAction::None:
      break;
    case TCommandLineAction::Help:
      actions.ShowHelp();
      return;
    case TCommandLineAction::ParameterError:
      actions.ShowParameterError();
      return;
    case TCommandLineAction::Incomplete:
      actions.ShowHelp();
      break;
    case TCommandLineAction::BatchJob: {
      // The guard lives for the whole batch block, so the writes made while the maps and scripts
      // are processed are checked against it.
      TWriteGuard guard;
      if (IsFolderJob(parsed)) {
        const std::vector<TMapJob> jobs = CheckedFolderJobs(parsed, guard);
        const TDreamFiles dream = CheckedDreamFiles(parsed, guard);
        // An empty folder throws before the settings file is read, so nothing is read or written
        // for it.
        if (jobs.empty() && dream.Scripts.empty()) {
          throw Exception("The folder \"" + parsed.Request.InputFile +
                          "\" holds neither a map (*.map) nor a DragonSpeak script (*.ds): "
                          "there is nothing to renumber");
        }
        actions.ReadSettingsFile(parsed.SettingsFile);
        actions.ProcessMaps(jobs, parsed.Request);
        actions.ProcessDreamFiles(dream, parsed);
      } else {
        // The files are checked and guarded before the settings file is read, so a clash between
        // the job's files throws before any file is read or written.
        CheckBatchJobFiles(parsed);
        GuardBatchJobFiles(parsed, guard);
        actions.ReadSettingsFile(parsed.SettingsFile);
        actions.ProcessMap(parsed.Request);
      }
      // In silent mode ReleaseAndQuit is called after processing; a shown job breaks to
      // ScrollToLeft.
      if (parsed.Request.Silent) actions.ReleaseAndQuit();
      break;
    }
  }
  actions.ScrollToLeft();
}

}  // namespace tolvane
