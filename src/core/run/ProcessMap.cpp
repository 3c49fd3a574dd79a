// The processing run: rule tables, results, map, pass, output map, summary and log files.
#include "run/ProcessMap.h"

#include <memory>

#include "base/TextFileWriter.h"
#include "map/FurcUtils2.h"
#include "run/CentreRect.h"
#include "run/DetailedLog.h"
#include "run/MapStream.h"
#include "run/RenumberPass.h"
#include "run/SummaryLog.h"

namespace tolvane {

namespace {

// Creates the results through owner and centres them on it.
std::unique_ptr<IResultForm> CreateCentredResults(IResultFormOwner& owner) {
  std::unique_ptr<IResultForm> form = owner.CreateResultForm();
  const TWindowRect placed = CentreRect(owner.Bounds(), form->Bounds());
  form->MoveTo(placed.Left, placed.Top);
  return form;
}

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

void ProcessMap(const TRuleLists& lists, const std::string& inputFile,
                const std::string& outputFile, const std::string& logFile,
                const std::string& detailedLogFile, bool silent, IResultFormOwner& owner) {
  TRenumberPass pass(lists);
  std::unique_ptr<IResultForm> form = CreateCentredResults(owner);

  // What nobody can read is not collected. The detailed log is kept only to save it or to show
  // it (on a large map it takes far more memory than the map itself): a silent run does not
  // show it, nor do results that show only the summary. A silent run keeps the summary only to
  // save it. Without a detailed log the map need not be held whole either: it goes through in
  // pieces, counted only for a summary.
  const bool keepDetails = !detailedLogFile.empty() || (!silent && owner.ShowsDetailedLog());
  const bool keepSummary = !silent || !logFile.empty();
  if (keepDetails) {
    RenumberMapFile(pass, inputFile, outputFile, form->DetailedLog());
  } else {
    RenumberMapStream(
        pass, inputFile, outputFile,
        keepSummary ? TRenumberPass::TCounting::Counted : TRenumberPass::TCounting::Uncounted);
  }

  if (keepSummary) form->AppendSummary(SummaryLines(inputFile, outputFile, pass));
  if (!silent) form->ShowModal();
  if (!detailedLogFile.empty()) form->DetailedLog().SaveToFile(detailedLogFile);
  if (!logFile.empty()) SaveLinesToFile(form->SummaryLines(), logFile);
}

}  // namespace tolvane
