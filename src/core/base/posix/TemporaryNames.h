// The names of our temporary files say which process of which boot made them, so that a later
// run can remove those of a process that was killed before it could, and no others.
#pragma once

#include <sys/types.h>

#include <string>

namespace tolvane {

// The start of this process's temporary file names: ".tolvane-" then the boot's id, the process
// ID namespace, the process ID and its start time since boot, each followed by "-" (random
// letters end a name). Just ".tolvane-" where the system does not tell these.
const std::string& OwnTemporaryPrefix();

// The prefix that the process pid (in this process's namespace, seen now) would have; empty when
// no such process runs. For tests.
std::string TemporaryPrefixOf(pid_t pid);

// Removes from the folder open at handle folder the temporary files made by a process of this
// boot and namespace that no longer runs (its ID is free, or another process with a different
// start time has it). Files of other boots (another machine sharing the folder), of other
// namespaces, of running processes and any other names stay. Nothing happens where the folder
// cannot be listed. A folder is swept once in the life of a process, at its first write there:
// a job that writes many files into one folder lists it once, not once for every file (the
// benchmark "folder into a new folder", bench/README). A process that dies later while we run
// leaves its files to the next run.
void RemoveLeftoverTemporaryFiles(int folder);

}  // namespace tolvane
