// The workbench's console commands: "--inventory" and "--check", given as the first argument.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/DreamFiles.h"
#include "workbench/Finding.h"

namespace tolvane {

// The first arguments that name a console command.
inline constexpr const char* kInventoryCommand = "--inventory";
inline constexpr const char* kCheckCommand = "--check";

// How the console commands are called, for a usage error.
inline constexpr const char* kConsoleCommandsUsage =
    "usage: furcadia-tolvane --inventory [--csv] [--rules SETTINGSFILE] MAP...\n"
    "       furcadia-tolvane --check SETTINGSFILE [MAP...]";

// The console's exit statuses: done, failed, a usage error.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Whether args (without the program's path) call a console command: "--inventory", "--check",
// "--add-range" or "--dragonspeak" first, or "--help" or "--version" alone. They run in the console
// with or without a display.
bool IsConsoleCommand(const std::vector<std::string>& args);

// "--inventory [--csv] [--rules SETTINGSFILE] MAP...": the inventory of each map on out, as a
// report or as CSV, with the covering rules of the settings file where one is given. A map that
// cannot be read: its message on err naming it, the other maps still listed. Returns 0 when every
// map was read, 1 otherwise, 2 on a usage error (the usage on err). args start after the command.
int RunInventoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "--check SETTINGSFILE [MAP...]": every finding of the rule check on out, one a line as
// "FILE:LINE: warning: text" or "FILE:LINE: note: text", with the notes about old numbers that
// none of the maps holds where maps are given. Returns 0 when there is no warning (notes alone
// are fine), 1 when there is one or a file cannot be read (its message on err), 2 on a usage error.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The warnings of the rule check of a batch job's settings file on err, before the job runs:
// at most kMostBatchWarnings, then how many more there are and the command that lists them all.
// Notes are not printed, nor that the file is no settings file (the job warns of that itself).
inline constexpr std::size_t kMostBatchWarnings = 20;
// Fails as ReadSettingsFile does when the file cannot be opened or is too large.
void PrintBatchWarnings(const std::string& settingsFile, std::ostream& err);

// The warnings of a folder job's scripts on err, as PrintBatchWarnings prints the rule check's: at
// most kMostBatchWarnings in all, then for each script with more how many and the "--dragonspeak"
// command that lists them.
void PrintDreamWarnings(const TDreamResult& result, const std::string& settingsFile,
                        std::ostream& err);

}  // namespace tolvane
