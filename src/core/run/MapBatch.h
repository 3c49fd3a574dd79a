// Several maps renumbered by one rule set in one job: the maps of a folder, or maps chosen
// together, each into an output folder under its own name, with one summary and one detailed
// log for them all.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "base/LineSpool.h"
#include "run/RuleLists.h"

namespace tolvane {

// One map of a job: the name the logs give it, where it is read and where it is written.
struct TMapJob {
  std::string Name;
  std::string InputFile;
  std::string OutputFile;
  // Why an entry of a folder that looks like a map is not one to renumber (kSkippedLink,
  // kSkippedNoName); empty for a map.
  std::string Skipped;
};

// Why a folder's entry named like a map is skipped: a link that leads to no file, and a file
// named ".map" alone.
inline constexpr const char* kSkippedLink = "Skipped: a link to a file that does not exist";
inline constexpr const char* kSkippedNoName = "Skipped: a file named \".map\" alone, no map's name";

// Whether name is a map's file name: it ends in ".map" in any letter case.
bool IsMapFileName(const std::string& name);

// The maps of inputFolder (IsMapFileName; files only, not those in subfolders) in ordinal order
// of their names (byte by byte in UTF-8), each into outputFolder under its own name. An entry
// named like a map that is none, a link that leads to no file or a file named ".map", is a job
// too, Skipped saying why, so that the job can tell it. Fails with EFOpenError where the folder
// cannot be read.
std::vector<TMapJob> FolderMapJobs(const std::string& inputFolder, const std::string& outputFolder);

// The maps inputFiles in their order, each into outputFolder under its own file name.
std::vector<TMapJob> ChosenMapJobs(const std::vector<std::string>& inputFiles,
                                   const std::string& outputFolder);

// What a job did. Summary: per map a line with its name, its summary lines (those a run of that
// map alone gives) or, where it failed, the failure's message, then an empty line. Details: per
// map a line with its name, then its detailed log or the failure's message. Either is empty
// unless asked for.
struct TMapBatchResult {
  std::size_t FailedCount = 0;
  // Each failed map's name, ": " and its message, in the order of the job.
  std::vector<std::string> Failures;
  // Each skipped entry's name, ": " and why (ErrorBoxText of its Skipped), in the order of the
  // job; the logs tell it in place of the map's lines. A skipped entry is no failure.
  std::vector<std::string> Skipped;
  TLineSpool Summary;
  TLineSpool Details;
};

// Which logs a job keeps: a log nobody reads is not collected.
struct TMapBatchLogs {
  bool Summary = true;
  bool Details = true;
};

// Turns a map's failure into the message its logs show.
using TFailureText = std::function<std::string(const std::exception&)>;

// Renumbers every map of jobs by lists, in order. Each map is renumbered as a run of it alone
// renumbers it (the same output bytes, summary and detailed log), except that a map written onto
// itself in which no rule changed any value is left untouched: not written at all. A map that
// fails (it cannot be read or written) is told in the logs by failureText and counted, and the
// others are still done. A map whose output is another map of the job (its input, or the output of
// an earlier map: a link or a second name of one file) fails without being written, with
// AlsoAnotherFileMessage: looked at before any map is read, and again by the writer of each map
// (TWriteGuard), so that a name made a link to another map while the job runs fails too. A map
// written onto itself is read and written back under its TFileUpdateLock. A rule line that does not
// convert fails with EConvertError before any map is read, and a log that cannot be put aside fails
// the job where it happens.
TMapBatchResult RunMapBatch(const TRuleLists& lists, const std::vector<TMapJob>& jobs,
                            TMapBatchLogs logs, const TFailureText& failureText);

}  // namespace tolvane
