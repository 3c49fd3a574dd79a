// The batch job's check of the files it writes against the files it reads.
#include "app/BatchJobFiles.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileIO.h"

namespace tolvane {

namespace {

// Each file the job writes, in the order it is written, with the files it must not be.
std::vector<std::pair<std::string, std::vector<TGuardedFile>>> WrittenFiles(
    const TParsedCommandLine& parsed) {
  const TGuardedFile settings{parsed.SettingsFile, kSettingsFileRole};
  const TGuardedFile input{parsed.Request.InputFile, "the input map"};
  const TGuardedFile output{parsed.Request.OutputFile, "the output map"};
  std::vector<std::pair<std::string, std::vector<TGuardedFile>>> written;
  if (!parsed.Request.OutputFile.empty())
    written.push_back({parsed.Request.OutputFile, {settings}});
  for (const std::string& log : {parsed.Request.DetailedLogFile, parsed.Request.LogFile}) {
    if (!log.empty()) written.push_back({log, {settings, input, output}});
  }
  return written;
}

}  // namespace

void CheckBatchJobFiles(const TParsedCommandLine& parsed) {
  for (const auto& [written, others] : WrittenFiles(parsed)) {
    for (const TGuardedFile& other : others) {
      if (IsSameFile(written, other.Name)) {
        throw EFCreateError(AlsoAnotherFileMessage(written, other.Role));
      }
    }
  }
}

void GuardBatchJobFiles(const TParsedCommandLine& parsed, TWriteGuard& guard) {
  for (auto& [written, others] : WrittenFiles(parsed)) guard.Add(written, std::move(others));
}

}  // namespace tolvane
