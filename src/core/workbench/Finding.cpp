// Writing findings as lines.
#include "workbench/Finding.h"

#include <algorithm>
#include <charconv>

#include "base/ProgramTexts.h"
#include "map/LayerKind.h"

namespace tolvane {

// Only Warning gives "warning"; every other severity gives "note".
const char* SeverityWord(TFindingSeverity severity) {
  return severity == TFindingSeverity::Warning ? "warning" : "note";
}

// An empty list has no warning.
bool HasWarning(const TFindings& findings) {
  return std::any_of(findings.begin(), findings.end(), [](const TFinding& finding) {
    return finding.Severity() == TFindingSeverity::Warning;
  });
}

void AppendFindingLine(std::string& text, const std::string& fileName, const TFinding& finding) {
  char number[24];
  const auto [end, error] = std::to_chars(number, number + sizeof number, finding.Line);
  (void)error;  // a size_t always fits
  text.append(fileName).append(1, ':').append(number, end).append(": ");
  text.append(SeverityWord(finding.Severity())).append(": ").append(finding.Text);
}

// Building the line with AppendFindingLine keeps this form and the appended form identical before
// ShownText is applied.
std::string FindingLine(const std::string& fileName, const TFinding& finding) {
  std::string text;
  AppendFindingLine(text, fileName, finding);
  return ShownText(text);
}

std::string ListFindingLine(const TFinding& finding) {
  const std::string place = finding.Layer ? std::string(LayerTitle(*finding.Layer)) + ", " : "";
  return place + "line " + std::to_string(finding.Line) + ": " + SeverityWord(finding.Severity()) +
         ": " + finding.Text;
}

}  // namespace tolvane
