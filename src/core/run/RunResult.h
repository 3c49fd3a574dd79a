// What one processing run leaves for its caller to show and to save.
#pragma once

#include <string>
#include <vector>

#include "run/DetailedLog.h"

namespace tolvane {

// The results of one run. A run collects neither log unless it is to be saved or shown (see
// ProcessMap): a log it did not collect is left as a fresh one (the summary empty, the detailed
// log its two first lines).
struct TRunResult {
  // The summary log's lines, as the results dialog shows them and a log file gets them.
  std::vector<std::string> Summary;
  TDetailedLog DetailedLog;
};

}  // namespace tolvane
