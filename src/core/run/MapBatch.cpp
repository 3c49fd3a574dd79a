// The job over several maps: its list of maps, and each map's run with its logs put aside.
#include "run/MapBatch.h"

#include <algorithm>

#include "base/FileIO.h"
#include "base/Folders.h"
#include "map/FurcUtils2.h"
#include "run/DetailedLog.h"
#include "run/MapStream.h"
#include "run/RenumberPass.h"
#include "run/SummaryLog.h"

namespace tolvane {

namespace {

// One map's logs, as a run of it alone gives them.
struct TMapLogs {
  std::vector<std::string> Summary;
  TDetailedLog Details;
};

// Renumbers one map, keeping its logs where asked.
TMapLogs RunOneMap(const TRuleLists& lists, const TMapJob& job, TMapBatchLogs logs) {
  const bool inPlace = IsSameFile(job.InputFile, job.OutputFile);
  TRenumberPass pass(lists);
  TMapLogs mapLogs;
  if (!logs.Details && !inPlace) {
    RenumberMapStream(
        pass, job.InputFile, job.OutputFile,
        logs.Summary ? TRenumberPass::TCounting::Counted : TRenumberPass::TCounting::Uncounted);
  } else {
    // Whole, so that a map in place is written only once it is known to change.
    TFurcMapReader map;
    map.LoadFromFile(job.InputFile);
    pass.Run(map, logs.Details ? &mapLogs.Details : nullptr);
    if (!inPlace || pass.ChangedAnyValue()) map.SaveToFile(job.OutputFile);
  }
  if (logs.Summary) mapLogs.Summary = SummaryLines(job.InputFile, job.OutputFile, pass);
  return mapLogs;
}

}  // namespace

bool IsMapFileName(const std::string& name) {
  static constexpr std::string_view kExtension = ".map";
  if (name.size() <= kExtension.size()) return false;
  const std::string_view end = std::string_view(name).substr(name.size() - kExtension.size());
  return std::equal(end.begin(), end.end(), kExtension.begin(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

std::vector<TMapJob> FolderMapJobs(const std::string& inputFolder,
                                   const std::string& outputFolder) {
  std::vector<std::string> names = FolderFileNames(inputFolder);
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const std::string& name) { return !IsMapFileName(name); }),
              names.end());
  std::sort(names.begin(), names.end());
  std::vector<TMapJob> jobs;
  jobs.reserve(names.size());
  for (const std::string& name : names) {
    jobs.push_back({name, PathInFolder(inputFolder, name), PathInFolder(outputFolder, name)});
  }
  return jobs;
}

std::vector<TMapJob> ChosenMapJobs(const std::vector<std::string>& inputFiles,
                                   const std::string& outputFolder) {
  std::vector<TMapJob> jobs;
  jobs.reserve(inputFiles.size());
  for (const std::string& input : inputFiles) {
    const std::string name = FileNameOf(input);
    jobs.push_back({name, input, PathInFolder(outputFolder, name)});
  }
  return jobs;
}

TMapBatchResult RunMapBatch(const TRuleLists& lists, const std::vector<TMapJob>& jobs,
                            TMapBatchLogs logs, const TFailureText& failureText) {
  const TRenumberPass check(lists);  // every rule line converts, or no map is read
  TMapBatchResult result;
  for (const TMapJob& job : jobs) {
    if (logs.Summary) result.Summary.Add(job.Name);
    if (logs.Details) result.Details.Add(job.Name);
    TMapLogs mapLogs;
    std::string failure;
    try {
      mapLogs = RunOneMap(lists, job, logs);
    } catch (const std::exception& e) {
      failure = failureText(e);
    }
    if (!failure.empty()) {
      ++result.FailedCount;
      result.Failures.push_back(job.Name + ": " + failure);
      if (logs.Summary) result.Summary.Add(failure);
      if (logs.Details) result.Details.Add(failure);
    } else {
      if (logs.Summary) result.Summary.Add(mapLogs.Summary);
      if (logs.Details) {
        for (std::size_t i = 0; i < mapLogs.Details.Count(); ++i) {
          result.Details.Add(mapLogs.Details.Line(i));
        }
      }
    }
    if (logs.Summary) result.Summary.Add("");
  }
  return result;
}

}  // namespace tolvane
