// The command line: its fixed texts, its parsing, and the start-up handling that runs a batch job.
#pragma once

#include <string>
#include <vector>

#include "app/ParsedCommandLine.h"
#include "app/StartupActions.h"

namespace tolvane {

// Caption of the help box when the menu shows it.
inline constexpr const char* kCommandHelpCaption = "Command Help";

// The help text and the parameter error text, lines joined by a single line feed.
const std::string& HelpText();
const std::string& ParameterErrorText();

// The start-up handling of a parsed command line, run while the main window is created (or by
// the console): shows the help or parameter error box where due, runs a batch job
// (CheckBatchJobFiles, ReadSettingsFile, ProcessMap, and for "/s" ReleaseAndQuit; where the input
// and output are folders, CheckedFolderJobs and ProcessMaps in place of the check and the run)
// and scrolls the strip to its left end. A failure of the batch job leaves as an exception,
// skipping the rest.
void HandleCommandLine(const TParsedCommandLine& parsed, IStartupActions& actions);

}  // namespace tolvane
