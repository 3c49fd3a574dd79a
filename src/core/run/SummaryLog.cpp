// Putting the summary log together.
#include "run/SummaryLog.h"

#include <array>

#include "base/ProgramTexts.h"

namespace tolvane {

namespace {

// Section titles in rule order.
constexpr std::array<const char*, kLayerCount> kSectionTitles = {
    "==Objects==", "==Floors==", "==Walls==", "==Regions==", "==Effects=="};

}  // namespace

std::vector<std::string> SummaryLines(const std::string& inputFile, const std::string& outputFile,
                                      const TRenumberPass& pass) {
  std::vector<std::string> lines = {
      "==Furcadia Tolvane Summary==", "Input: " + ShownText(inputFile),
      "Output: " + ShownText(outputFile), ""};
  // Reserves room for every line still to come (each layer's title and empty line, its count
  // lines, and the closing line), so appending what may be hundreds of thousands of count lines
  // never reallocates.
  lines.reserve(lines.size() + 3 * kLayerCount + 1 + pass.CountLineCount());
  for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
    lines.push_back(kSectionTitles[layer]);
    // The pass appends this layer's count lines straight into the summary, in the order of their
    // first change.
    pass.AppendCountLines(layer, lines);
    lines.push_back("");
  }
  lines.push_back("==Log End==");
  return lines;
}

}  // namespace tolvane
