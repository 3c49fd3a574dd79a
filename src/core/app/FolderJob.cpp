// Folder jobs: telling one from a batch job over files, and checking its files.
#include "app/FolderJob.h"

#include "app/BatchJobFiles.h"
#include "app/CommandLine.h"
#include "base/Folders.h"

namespace tolvane {

bool IsFolderJob(const TParsedCommandLine& parsed) {
  if (PathKindOf(parsed.InputFile) != TPathKind::Folder) return false;
  if (PathKindOf(parsed.OutputFile) != TPathKind::Folder) {
    throw EUsageError("The input \"" + parsed.InputFile +
                      "\" is a folder, so the output must be "
                      "one too: \"" +
                      parsed.OutputFile + "\" is not a folder");
  }
  return true;
}

std::vector<TMapJob> CheckedFolderJobs(const TParsedCommandLine& parsed) {
  std::vector<TMapJob> jobs = FolderMapJobs(parsed.InputFile, parsed.OutputFile);
  for (const TMapJob& job : jobs) {
    TParsedCommandLine mapJob = parsed;
    mapJob.InputFile = job.InputFile;
    mapJob.OutputFile = job.OutputFile;
    CheckBatchJobFiles(mapJob);
  }
  return jobs;
}

std::string MapFailureText(const std::exception& failure) {
  return ErrorBoxText(FailureMessage(failure));
}

}  // namespace tolvane
