// The processing run: applies the five rule lists to one map file and writes the renumbered copy
// and the logs.
#pragma once

#include <string>

#include "run/ResultForm.h"
#include "run/RuleLists.h"

namespace tolvane {

// One processing run. Builds the rule tables from lists (a line that does not convert fails
// with EConvertError before anything else happens), creates the results through owner and
// centres them on it, loads inputFile, renumbers every cell, saves outputFile, writes the
// summary, shows the results unless silent, then saves the detailed log to detailedLogFile and
// the summary to logFile where those are not empty. inputFile and outputFile may be the same.
// A run collects neither log unless it saves it or shows it: a silent run shows neither, and
// results whose owner does not show the detailed log (the console) show only the summary.
// Every failure leaves as an exception; the results are destroyed on every path.
void ProcessMap(const TRuleLists& lists, const std::string& inputFile,
                const std::string& outputFile, const std::string& logFile,
                const std::string& detailedLogFile, bool silent, IResultFormOwner& owner);

}  // namespace tolvane
