// The summary log of a run: the input and output names and the five count lists.
#pragma once

#include <string>
#include <vector>

#include "run/RenumberPass.h"

namespace tolvane {

// The summary's lines: its title, "Input: " and "Output: " with the names unchanged, an empty
// line, then for each layer (objects first) its section title, its count lines and an empty
// line, and last "==Log End==". The count lines are those of pass after its run, made straight
// into the summary (a large rule table gives hundreds of thousands of them).
std::vector<std::string> SummaryLines(const std::string& inputFile, const std::string& outputFile,
                                      const TRenumberPass& pass);

}  // namespace tolvane
