// The processing run: applies the five rule lists to one map file, writes the renumbered copy and
// returns the logs; saving the logs it was asked for.
#pragma once

#include "run/RuleLists.h"
#include "run/RunRequest.h"
#include "run/RunResult.h"

namespace tolvane {

// What shown results let the user read besides the summary: a results dialog offers the detailed
// log ("Save Detailed"); the console prints only the summary.
enum class TShownResults { SummaryAndDetailedLog, SummaryOnly };

// One processing run. Builds the rule tables from lists (a line that does not convert fails with
// EConvertError before anything else happens), loads request.InputFile, renumbers every cell,
// saves request.OutputFile and returns the summary and the detailed log. It collects neither log
// unless it is to be saved or shown: a silent run shows neither, and results shown as shown says
// may leave out the detailed log. Every failure leaves as an exception; the run shows nothing and
// saves no log (SaveLogs does, once the caller has shown the results). A map written onto itself
// is read and written under its TFileUpdateLock: a run that meets another one on the same map
// waits for it, or fails with FileBusyMessage before anything is read.
TRunResult ProcessMap(const TRuleLists& lists, const TRunRequest& request,
                      TShownResults shown = TShownResults::SummaryAndDetailedLog);

// Saves the detailed log to request.DetailedLogFile, then the summary to request.LogFile, where
// those are not empty. A failure leaves as an exception; a failed detailed log saves no summary.
void SaveLogs(const TRunResult& result, const TRunRequest& request);

}  // namespace tolvane
