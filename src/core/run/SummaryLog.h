// The summary log of a run: the input and output names and the five count lists.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "run/RuleLists.h"

namespace tolvane {

// The count lines of the five layers, in rule order (objects first).
using TLayerCountLines = std::array<std::vector<std::string>, kLayerCount>;

// The summary's lines: its title, "Input: " and "Output: " with the names unchanged, an empty
// line, then for each layer (objects first) its section title, its count lines and an empty
// line, and last "==Log End==". The count lines are moved into the summary.
std::vector<std::string> SummaryLines(const std::string& inputFile, const std::string& outputFile,
                                      TLayerCountLines countLines);

}  // namespace tolvane
