// The job over several maps: its list of maps, and each map's run with its logs put aside.
#include "run/MapBatch.h"

#include <algorithm>
#include <unordered_map>

#include "base/FileIO.h"
#include "base/Folders.h"
#include "base/WriteGuard.h"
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

// For each map of jobs, what its output is besides (the input map of another map, or the output
// map of an earlier one, through a link or a second name of one file), or empty: writing it would
// destroy a map that the job reads or has written. Looked at once, before any map is read.
std::vector<std::string> OutputsOverOtherMaps(const std::vector<TMapJob>& jobs) {
  std::unordered_multimap<std::string, std::size_t> inputs;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    std::string identity = FileIdentity(jobs[i].InputFile);
    if (!identity.empty()) inputs.emplace(std::move(identity), i);
  }
  std::unordered_map<std::string, std::size_t> outputs;
  std::vector<std::string> roles(jobs.size());
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    std::string identity = FileIdentity(jobs[j].OutputFile);
    if (identity.empty()) continue;
    const auto [first, last] = inputs.equal_range(identity);
    for (auto input = first; input != last && roles[j].empty(); ++input) {
      if (input->second != j) roles[j] = "the input map of \"" + jobs[input->second].Name + "\"";
    }
    const auto [output, isNew] = outputs.emplace(std::move(identity), j);
    if (!isNew && roles[j].empty()) {
      roles[j] = "the output map of \"" + jobs[output->second].Name + "\"";
    }
  }
  return roles;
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
  const std::vector<std::string> overOtherMaps = OutputsOverOtherMaps(jobs);
  TMapBatchResult result;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const TMapJob& job = jobs[j];
    if (logs.Summary) result.Summary.Add(job.Name);
    if (logs.Details) result.Details.Add(job.Name);
    TMapLogs mapLogs;
    std::string failure;
    try {
      if (!overOtherMaps[j].empty()) {
        throw EFCreateError(AlsoAnotherFileMessage(job.OutputFile, overOtherMaps[j]));
      }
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
