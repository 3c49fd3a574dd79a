// Putting the summary log together.
#include "run/SummaryLog.h"

#include <algorithm>
#include <iterator>

namespace tolvane {

namespace {

// Section titles in rule order.
constexpr std::array<const char*, kLayerCount> kSectionTitles = {
    "==Objects==", "==Floors==", "==Walls==", "==Regions==", "==Effects=="};

}  // namespace

std::vector<std::string> SummaryLines(const std::string& inputFile, const std::string& outputFile,
                                      TLayerCountLines countLines) {
  std::vector<std::string> lines = {"==Furcadia Tolvane Summary==", "Input: " + inputFile,
                                    "Output: " + outputFile, ""};
  std::size_t total = lines.size() + 3 * kLayerCount + 1;
  for (const std::vector<std::string>& layerLines : countLines) total += layerLines.size();
  lines.reserve(total);
  for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
    lines.push_back(kSectionTitles[layer]);
    std::move(countLines[layer].begin(), countLines[layer].end(), std::back_inserter(lines));
    lines.push_back("");
  }
  lines.push_back("==Log End==");
  return lines;
}

}  // namespace tolvane
