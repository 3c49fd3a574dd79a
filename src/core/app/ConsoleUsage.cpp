// The console's help and its usage error for options written the Unix way.
#include "app/ConsoleUsage.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/CommandLine.h"

namespace tolvane {

namespace {

// The lines after the command lines, up to the end of the help.
constexpr const char* kClosingLines[] = {
    "Options are written with \"/\" (/s, not -s) and come before the file names.",
    "Without a display the program runs in the console and opens no window.",
    "",
    "Exit status: 0 the job worked (also /?, --help and --version)",
    "             1 the job failed: the message is on standard error, no file was damaged",
    "             2 the command line is wrong: nothing was done",
    "",
    "Manual: man furcadia-tolvane",
    "  (in a checkout, after scripts/run: man -l build/release/packaging/furcadia-tolvane.1)",
};

std::string BuildConsoleHelpText() {
  // The width is that of the longest Arguments, so every Meaning starts three spaces after it:
  // with a longest of 50 characters, "--help" is followed by 47 spaces.
  const std::string indent = std::string("  ") + kCommandName + " ";
  std::size_t width = 0;
  for (const TConsoleCommand& command : kConsoleCommands) {
    width = std::max(width, std::strlen(command.Arguments));
  }
  std::string text = HelpText() + "\n\nIn a terminal the command is " + kCommandName + ":\n";
  text += indent + "[/s] [/?] [/l] [/d] settingsfile infile outfile [logfile] [detailedlogfile]\n";
  for (const TConsoleCommand& command : kConsoleCommands) {
    const std::string arguments = command.Arguments;
    text += indent + arguments + std::string(width - arguments.size() + 3, ' ') + command.Meaning +
            "\n";
  }
  for (const char* line : kClosingLines) text += std::string(line) + "\n";
  // Drops the last line feed, so the help ends without one; kClosingLines is never empty, so a
  // line feed is always there to drop.
  text.pop_back();
  return text;
}

// A lone "-" has size 1 and is not taken for an option.
bool LooksLikeUnixOption(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-';
}

bool FileExists(const std::string& name) {
  std::error_code error;
  // u8path reads the name as UTF-8; with the error_code overload a path that cannot be checked
  // counts as missing rather than throwing.
  return std::filesystem::exists(std::filesystem::u8path(name), error);
}

}  // namespace

const std::string& ConsoleHelpText() {
  // Built once, on the first call; the static's initialization is thread-safe since C++11.
  static const std::string text = BuildConsoleHelpText();
  return text;
}

std::string UnixStyleOption(const TParsedCommandLine& parsed) {
  if (parsed.Action != TCommandLineAction::BatchJob) return {};
  // Only the settings file and the input map are checked, the settings file first, and the first
  // match is returned; the output file is never checked.
  for (const std::string* name : {&parsed.SettingsFile, &parsed.Request.InputFile}) {
    // An existing file named like an option, such as "-s", is let through as a file.
    if (LooksLikeUnixOption(*name) && !FileExists(*name)) return *name;
  }
  return {};
}

std::string UnixStyleOptionText(const std::string& argument) {
  return std::string(kCommandName) + ": \"" + argument +
         "\" is no file, and options are written with \"/\", such as /s.\n" + "Try \"" +
         kCommandName + " --help\".";
}

}  // namespace tolvane
