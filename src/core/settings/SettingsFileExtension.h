// Adding rule lines to one section of a settings file on disk, without touching anything else of
// the file: the console's way to extend a rule set.
#pragma once

#include <string>
#include <vector>

#include "run/RuleLists.h"

namespace tolvane {

// Appends lines at the end of kind's section of the settings file fileName. A file that does not
// exist is created with empty lists and the lines. An existing file is read as ReadSettingsFile
// reads it and extended only when writing those lists back gives its bytes exactly (the magic
// and version lines, the five sections in order, each closed by "<END>", nothing else, in the
// 8-bit code page with CR LF after every line): then the new file is the old one with the lines
// added and nothing else changed. Any other file fails with Exception "Cannot add to "%s": %s"
// saying why, and is never written. The file is replaced as WriteSettingsFile replaces it: on a
// failure to write, the old file stays as it was. The file is read and written back under its
// TFileUpdateLock: an addition that runs at the same time as another one to the same file waits
// for it, or fails with FileBusyMessage, and never writes over it. Lists too large to be read back
// are refused as WriteSettingsFile refuses them, the file unchanged.
void AppendToSettingsFile(const std::string& fileName, TLayerKind kind,
                          const std::vector<std::string>& lines);

}  // namespace tolvane
