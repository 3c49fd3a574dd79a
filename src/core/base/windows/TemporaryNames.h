// The names of our temporary files on Windows say which process made them (its ID and the time
// it started), so that a later run can remove those that a process killed at a moment when the
// system could not take them with it has left, and no others.
#pragma once

#include <string>

namespace tolvane {

// The start of this process's temporary file names: ".tolvane-", the process ID, "-", its
// creation time (in the system's 100-nanosecond units) and "-"; random letters and ".tmp" end a
// name.
const std::wstring& OwnTemporaryPrefix();

// The prefix that a process with ID pid, created at creationTime, would give its temporary files.
// For tests.
std::wstring TemporaryPrefixOf(unsigned long pid, unsigned long long creationTime);

// Removes from folder (a full path ending in a backslash) the temporary files of ours whose
// process no longer runs (its ID is free, or taken by a process created at another time). Names
// of any other form, of older versions among them, stay, and so does a file that another program
// holds open. Nothing happens where the folder cannot be listed. A folder (known by its full path
// without regard to letter case) is swept once in the life of a process, at its first write
// there: a job that writes many files into one folder lists it once (the benchmark "folder into a
// new folder", bench/README).
void RemoveLeftoverTemporaryFiles(const std::wstring& folder);

}  // namespace tolvane
