// Splitting one raw command line into arguments, for a platform that hands the program its
// command line as a single text (Windows) rather than already split.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Splits a raw command line, argument 0 (the program's path) included. Characters with codes 1
// to 32 separate arguments; a double quote opens a stretch that runs to the next double quote or
// to the end, whose characters (blanks too) belong to the argument while the quotes are dropped;
// a pair of double quotes where an argument would begin is skipped; a character with code 0 ends
// the line; the list ends at the first argument that comes out empty.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace tolvane
