// The command line: its fixed texts, its parsing, and the start-up handling that runs a batch job.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "app/ParsedCommandLine.h"
#include "app/StartupActions.h"

namespace tolvane {

// The application title, caption of the start-up boxes and of the common error box.
inline constexpr const char* kApplicationTitle = "Furcadia Tolvane";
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

// The message of a failure as the common error box shows it: with "." appended when its last
// character's code is above that of ".".
std::string ErrorBoxText(const std::string& message);

// The message of a failure as the user is told it: the program's own message, or "Out of
// memory" where the system had no more memory to give (std::bad_alloc, whatever its text).
inline constexpr const char* kOutOfMemoryText = "Out of memory";
std::string FailureMessage(const std::exception& failure);

}  // namespace tolvane
