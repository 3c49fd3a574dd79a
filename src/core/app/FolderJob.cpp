// Folder jobs: telling one from a batch job over files, and checking its files.
#include "app/FolderJob.h"

#include "app/BatchJobFiles.h"
#include "app/CommandLine.h"
#include "base/Folders.h"
#include "base/ProgramTexts.h"

namespace tolvane {

// Only an input folder makes a folder job. A folder input with a non-folder output throws
// EUsageError instead of returning false, so the caller never treats it as a single-map job.
bool IsFolderJob(const TParsedCommandLine& parsed) {
  if (PathKindOf(parsed.Request.InputFile) != TPathKind::Folder) return false;
  if (PathKindOf(parsed.Request.OutputFile) != TPathKind::Folder) {
    throw EUsageError("The input \"" + parsed.Request.InputFile +
                      "\" is a folder, so the output must be "
                      "one too: \"" +
                      parsed.Request.OutputFile + "\" is not a folder");
  }
  return true;
}

std::vector<TMapJob> CheckedFolderJobs(const TParsedCommandLine& parsed, TWriteGuard& guard) {
  std::vector<TMapJob> jobs = FolderMapJobs(parsed.Request.InputFile, parsed.Request.OutputFile);
  for (const TMapJob& job : jobs) {
    // A skipped map is neither checked nor guarded.
    if (!job.Skipped.empty()) continue;  // nothing is read or written
    // Each map is checked through a copy of the command line whose input and output are that
    // map's, so the batch-job checks see an ordinary single-map job. The settings file and logs
    // stay the same.
    TParsedCommandLine mapJob = parsed;
    mapJob.Request.InputFile = job.InputFile;
    mapJob.Request.OutputFile = job.OutputFile;
    CheckBatchJobFiles(mapJob);
    GuardBatchJobFiles(mapJob, guard);
  }
  return jobs;
}

std::string MapFailureText(const std::exception& failure) {
  return ShownText(ErrorBoxText(FailureMessage(failure)));
}

}  // namespace tolvane
