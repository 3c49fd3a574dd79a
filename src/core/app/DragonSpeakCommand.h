// The console command "--dragonspeak": what a set of rules makes of a dream's DragonSpeak script,
// and the script renumbered.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolvane {

// The argument that names the command, first on the command line.
inline constexpr const char* kDragonSpeakArgument = "--dragonspeak";

// How the command is written.
inline constexpr const char* kDragonSpeakUsage =
    "usage: furcadia-tolvane --dragonspeak SETTINGSFILE SCRIPT.ds [NEW.ds]";

// Runs "--dragonspeak SETTINGSFILE SCRIPT [NEW]", args being the words after "--dragonspeak".
// Without NEW: every finding of the script under the settings file's rules on out, one a line as
// "SCRIPT:LINE: warning: text" or "... note: text"; returns 0 when there is no warning (notes do
// not count), else 1. With NEW (which may be SCRIPT, never the settings file): writes the script
// renumbered to NEW and tells the same findings, each rewritten parameter as a note; returns 1
// while a warning remains, else 0. A settings file that is not one warns on err and the script is
// read with no rules. A file that cannot be read or written: its message on err, status 1,
// nothing written. Wrong words: the usage on err, status 2.
int RunDragonSpeakCommand(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);

}  // namespace tolvane
