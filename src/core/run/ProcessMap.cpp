// The processing run: rule tables, map, pass, output map and summary; then the log files.
#include "run/ProcessMap.h"

#include <optional>

#include "base/FileIO.h"
#include "base/FileUpdateLock.h"
#include "base/TextFileWriter.h"
#include "map/FurcUtils2.h"
#include "run/MapStream.h"
#include "run/RenumberPass.h"
#include "run/SummaryLog.h"

namespace tolvane {

namespace {

// Loads inputFile, runs the pass and saves the result to outputFile. The map document lives only
// inside this call: it is gone on return and on every failure. The input file is read whole and
// closed before the output file is created, so both may name the same file.
void RenumberMapFile(TRenumberPass& pass, const std::string& inputFile,
                     const std::string& outputFile, TDetailedLog& log) {
  TFurcMapReader map;
  map.LoadFromFile(inputFile);
  pass.Run(map, &log);
  map.SaveToFile(outputFile);
}

}  // namespace

TRunResult ProcessMap(const TRuleLists& lists, const TRunRequest& request, TShownResults shown) {
  TRenumberPass pass(lists);
  TRunResult result;

  // What nobody can read is not collected. The detailed log is kept only to save it or to show
  // it (on a large map it takes far more memory than the map itself): a silent run does not
  // show it, nor do results that show only the summary. A silent run keeps the summary only to
  // save it. Without a detailed log the map need not be held whole either: it goes through in
  // pieces, counted only for a summary.
  const bool keepDetails = !request.DetailedLogFile.empty() ||
                           (!request.Silent && shown == TShownResults::SummaryAndDetailedLog);
  const bool keepSummary = !request.Silent || !request.LogFile.empty();
  // A map written onto itself is read and written back under its update lock, so that two runs on
  // it at once both land or one fails.
  std::optional<TFileUpdateLock> inPlace;
  if (IsSameFile(request.InputFile, request.OutputFile)) inPlace.emplace(request.OutputFile);
  if (keepDetails) {
    RenumberMapFile(pass, request.InputFile, request.OutputFile, result.DetailedLog);
  } else {
    RenumberMapStream(
        pass, request.InputFile, request.OutputFile,
        keepSummary ? TRenumberPass::TCounting::Counted : TRenumberPass::TCounting::Uncounted);
  }
  if (keepSummary) result.Summary = SummaryLines(request.InputFile, request.OutputFile, pass);
  return result;
}

void SaveLogs(const TRunResult& result, const TRunRequest& request) {
  if (!request.DetailedLogFile.empty()) result.DetailedLog.SaveToFile(request.DetailedLogFile);
  if (!request.LogFile.empty()) SaveLinesToFile(result.Summary, request.LogFile);
}

}  // namespace tolvane
