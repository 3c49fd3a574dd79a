// What the console says about its own use: the help a terminal shows (the window's help text,
// then the lines a terminal user needs) and the usage error of an option written the Unix way.
#pragma once

#include <string>

#include "app/ParsedCommandLine.h"

namespace tolvane {

// The program's name as a command.
inline constexpr const char* kCommandName = "furcadia-tolvane";

// One command the console knows besides the batch job, as its help lists it.
struct TConsoleCommand {
  const char* Arguments;  // what follows the command's name, such as "--version"
  const char* Meaning;
};

// Every console command, in the order the help lists them: a new command adds its row here.
inline constexpr TConsoleCommand kConsoleCommands[] = {
    {"--help", "Shows this help"},
    {"--version", "Shows the version"},
    {"--inventory [--csv] [--rules settingsfile] map...",
     "Lists the numbers each layer of the maps holds, and the rule that changes each"},
    {"--check settingsfile [map...]", "Says what in the rules would not do what it seems to"},
    {"--add-range settingsfile layer first-last newfirst|=new",
     "Adds the rules of a range of numbers to a layer's list"},
    {"--dragonspeak settingsfile script.ds [new.ds]",
     "Says what the rules change in a DragonSpeak script, and renumbers it into new.ds"},
};

// The help of the console: HelpText() unchanged, an empty line, then the command's real name
// with its command lines, how options are written, the exit statuses and where the manual is.
// Lines joined by a single line feed, none after the last.
const std::string& ConsoleHelpText();

// The argument at the settings file's or input map's place of a batch job that looks like a Unix
// option ("-s", "--silent": a "-" and more) and names no existing file; empty when there is none.
std::string UnixStyleOption(const TParsedCommandLine& parsed);

// The usage error for such an argument: it is no file, and options are written "/s".
std::string UnixStyleOptionText(const std::string& argument);

}  // namespace tolvane
