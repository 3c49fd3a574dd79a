// A batch job whose input and output are folders: every map of the input folder renumbered into
// the output folder, checked as a batch job's files are checked.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "app/ParsedCommandLine.h"
#include "base/Exceptions.h"
#include "base/WriteGuard.h"
#include "run/MapBatch.h"

namespace tolvane {

// A command line that names what cannot go together, found once its names were looked at: the
// console's status 2.
class EUsageError : public Exception {
 public:
  using Exception::Exception;
};

// Whether the batch job is one over folders: its input names a folder. Fails with EUsageError
// when the input is a folder and the output is not one.
bool IsFolderJob(const TParsedCommandLine& parsed);

// The maps of a folder job (FolderMapJobs), each checked as CheckBatchJobFiles checks a job's
// files with that map as input and output: no file it writes is the settings file, one of its
// maps or the other log. Fails before anything is read or written. Adds the same pairs to guard
// (GuardBatchJobFiles), so that each writer checks them again on the file it replaces.
std::vector<TMapJob> CheckedFolderJobs(const TParsedCommandLine& parsed, TWriteGuard& guard);

// The message a map's failure shows in the logs of a job over several maps, as the error box
// would show it.
std::string MapFailureText(const std::exception& failure);

}  // namespace tolvane
