// The job over several maps: its list of maps, and each map's run with its logs put aside.
#include "run/MapBatch.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/FileIO.h"
#include "base/FileUpdateLock.h"
#include "base/Folders.h"
#include "base/ProgramTexts.h"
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

// Renumbers one map, keeping its logs where asked; inPlace: its output is its input.
TMapLogs RunOneMap(const TRuleLists& lists, const TMapJob& job, TMapBatchLogs logs, bool inPlace) {
  TRenumberPass pass(lists);
  TMapLogs mapLogs;
  if (!logs.Details && !inPlace) {
    RenumberMapStream(
        pass, job.InputFile, job.OutputFile,
        logs.Summary ? TRenumberPass::TCounting::Counted : TRenumberPass::TCounting::Uncounted);
  } else {
    // Whole, so that a map in place is written only once it is known to change; read and written
    // back under its update lock.
    std::optional<TFileUpdateLock> lock;
    if (inPlace) lock.emplace(job.OutputFile);
    TFurcMapReader map;
    map.LoadFromFile(job.InputFile);
    pass.Run(map, logs.Details ? &mapLogs.Details : nullptr);
    if (!inPlace || pass.ChangedAnyValue()) map.SaveToFile(job.OutputFile);
  }
  if (logs.Summary) mapLogs.Summary = SummaryLines(job.InputFile, job.OutputFile, pass);
  return mapLogs;
}

// "the input map of "NAME"" and "the output map of "NAME"": what a write would destroy.
std::string InputRole(const TMapJob& job) {
  return "the input map of \"" + job.Name + "\"";
}
std::string OutputRole(const TMapJob& job) {
  return "the output map of \"" + job.Name + "\"";
}

// For each map of jobs, what its output is besides (the input map of another map, or the output
// map of an earlier one, through a link or a second name of one file), or empty: writing it would
// destroy a map that the job reads or has written. Looked at once, before any map is read;
// inputs: the FileIdentity of each map's input.
std::vector<std::string> OutputsOverOtherMaps(const std::vector<TMapJob>& jobs,
                                              const std::vector<std::string>& inputs) {
  std::unordered_multimap<std::string, std::size_t> inputMaps;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!inputs[i].empty()) inputMaps.emplace(inputs[i], i);
  }
  std::unordered_map<std::string, std::size_t> outputs;
  std::vector<std::string> roles(jobs.size());
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    if (!jobs[j].Skipped.empty()) continue;
    std::string identity = FileIdentity(jobs[j].OutputFile);
    if (identity.empty()) continue;
    const auto [first, last] = inputMaps.equal_range(identity);
    for (auto input = first; input != last && roles[j].empty(); ++input) {
      if (input->second != j) roles[j] = InputRole(jobs[input->second]);
    }
    const auto [output, isNew] = outputs.emplace(std::move(identity), j);
    if (!isNew && roles[j].empty()) roles[j] = OutputRole(jobs[output->second]);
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
  // Names like a map's, and ".map" alone (any letter case), which is told as skipped.
  const auto mapLike = [](const std::string& name) {
    return IsMapFileName(name) || IsMapFileName("x" + name);
  };
  std::vector<std::string> names = FolderFileNames(inputFolder);
  names.erase(std::remove_if(names.begin(), names.end(),
                             [&](const std::string& name) { return !mapLike(name); }),
              names.end());
  std::sort(names.begin(), names.end());
  std::vector<TMapJob> jobs;
  jobs.reserve(names.size());
  for (const std::string& name : names) {
    TMapJob job{name, PathInFolder(inputFolder, name), PathInFolder(outputFolder, name), ""};
    if (!IsMapFileName(name)) {
      job.Skipped = kSkippedNoName;
    } else if (PathKindOf(job.InputFile) == TPathKind::Missing) {
      job.Skipped = kSkippedLink;
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

std::vector<TMapJob> ChosenMapJobs(const std::vector<std::string>& inputFiles,
                                   const std::string& outputFolder) {
  std::vector<TMapJob> jobs;
  jobs.reserve(inputFiles.size());
  for (const std::string& input : inputFiles) {
    const std::string name = FileNameOf(input);
    jobs.push_back({name, input, PathInFolder(outputFolder, name), ""});
  }
  return jobs;
}

TMapBatchResult RunMapBatch(const TRuleLists& lists, const std::vector<TMapJob>& jobs,
                            TMapBatchLogs logs, const TFailureText& failureText) {
  const TRenumberPass check(lists);  // every rule line converts, or no map is read
  std::vector<std::string> inputs(jobs.size());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i].Skipped.empty()) inputs[i] = FileIdentity(jobs[i].InputFile);
  }
  const std::vector<std::string> overOtherMaps = OutputsOverOtherMaps(jobs, inputs);
  // The maps of the job, checked again at every write, since a name may be made a link to
  // another map while the job runs: the inputs not yet replaced, and the outputs written.
  TWriteGuard guard;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!inputs[i].empty()) {
      guard.Keep(inputs[i], {jobs[i].InputFile, InputRole(jobs[i])}, jobs[i].OutputFile);
    }
  }
  TMapBatchResult result;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const TMapJob& job = jobs[j];
    const std::string name = ShownText(job.Name);
    if (logs.Summary) result.Summary.Add(name);
    if (logs.Details) result.Details.Add(name);
    if (!job.Skipped.empty()) {
      const std::string skipped = ErrorBoxText(job.Skipped);
      result.Skipped.push_back(name + ": " + skipped);
      if (logs.Summary) {
        result.Summary.Add(skipped);
        result.Summary.Add("");
      }
      if (logs.Details) result.Details.Add(skipped);
      continue;
    }
    TMapLogs mapLogs;
    std::string failure;
    try {
      if (!overOtherMaps[j].empty()) {
        throw EFCreateError(AlsoAnotherFileMessage(job.OutputFile, overOtherMaps[j]));
      }
      const bool inPlace = IsSameFile(job.InputFile, job.OutputFile);
      mapLogs = RunOneMap(lists, job, logs, inPlace);
      // A map written in place is the same map still, under another identity.
      if (inPlace) guard.Forget(inputs[j]);
      const std::string written = FileIdentity(job.OutputFile);
      if (!written.empty()) {
        guard.Keep(written, {job.OutputFile, inPlace ? InputRole(job) : OutputRole(job)}, "");
      }
    } catch (const std::exception& e) {
      failure = failureText(e);
    }
    if (!failure.empty()) {
      ++result.FailedCount;
      result.Failures.push_back(name + ": " + failure);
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
