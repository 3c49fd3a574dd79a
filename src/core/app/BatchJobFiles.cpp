// The batch job's check of the files it writes against the files it reads.
#include "app/BatchJobFiles.h"

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileIO.h"

namespace tolvane {

namespace {

// A file of the job and what the message calls it.
struct TJobFile {
  const std::string& Name;
  const char* Role;
};

// Fails when written, about to be written, is one of others.
void CheckWrittenFile(const std::string& written, const std::vector<TJobFile>& others) {
  if (written.empty()) return;
  for (const TJobFile& other : others) {
    if (IsSameFile(written, other.Name)) {
      throw EFCreateError("Cannot create file \"" + ExpandFileName(written) + "\". It is also " +
                          other.Role);
    }
  }
}

}  // namespace

void CheckBatchJobFiles(const TParsedCommandLine& parsed) {
  const TJobFile settings{parsed.SettingsFile, "the settings file"};
  const TRunRequest& run = parsed.Request;
  const TJobFile input{run.InputFile, "the input map"};
  const TJobFile output{run.OutputFile, "the output map"};
  CheckWrittenFile(run.OutputFile, {settings});
  CheckWrittenFile(run.DetailedLogFile, {settings, input, output});
  CheckWrittenFile(run.LogFile, {settings, input, output});
}

}  // namespace tolvane
