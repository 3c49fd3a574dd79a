// Putting the summary log together.
#include "run/SummaryLog.h"

namespace tolvane {

namespace {

// Section titles in rule order.
constexpr std::array<const char*, kLayerCount> kSectionTitles = {
    "==Objects==", "==Floors==", "==Walls==", "==Regions==", "==Effects=="};

}  // namespace

std::vector<std::string> SummaryLines(const std::string& inputFile, const std::string& outputFile,
                                      const TLayerCountLines& countLines) {
  std::vector<std::string> lines = {"==Furcadia Tolvane Summary==", "Input: " + inputFile,
                                    "Output: " + outputFile, ""};
  for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
    lines.push_back(kSectionTitles[layer]);
    lines.insert(lines.end(), countLines[layer].begin(), countLines[layer].end());
    lines.push_back("");
  }
  lines.push_back("==Log End==");
  return lines;
}

}  // namespace tolvane
