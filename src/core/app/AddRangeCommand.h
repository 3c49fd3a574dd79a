// The console command "--add-range": rules over a range of numbers added to a settings file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolvane {

// The argument that names the command, first on the command line.
inline constexpr const char* kAddRangeArgument = "--add-range";

// How the command is written, the lines joined by line feeds.
const std::string& AddRangeUsage();

// Runs "--add-range SETTINGSFILE LAYER FIRST-LAST NEWFIRST" (a shift) or "... FIRST-LAST =NEW"
// (all to one), args being the four words after "--add-range": appends the range's rule lines to
// LAYER's section of the settings file (AppendToSettingsFile) and says on out how many it added.
// Returns 0 then; 2 with the usage or what is wrong with the range on err when the words do not
// make a range the layer takes (nothing is read or written); 1 with the message on err when the
// file cannot be extended or written.
int RunAddRangeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolvane
