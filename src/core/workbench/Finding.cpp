// Writing findings as lines.
#include "workbench/Finding.h"

#include <algorithm>

#include "map/LayerKind.h"

namespace tolvane {

const char* SeverityWord(TFindingSeverity severity) {
  return severity == TFindingSeverity::Warning ? "warning" : "note";
}

bool HasWarning(const TFindings& findings) {
  return std::any_of(findings.begin(), findings.end(), [](const TFinding& finding) {
    return finding.Severity() == TFindingSeverity::Warning;
  });
}

std::string FindingLine(const std::string& fileName, const TFinding& finding) {
  return fileName + ":" + std::to_string(finding.Line) + ": " + SeverityWord(finding.Severity()) +
         ": " + finding.Text;
}

std::string ListFindingLine(const TFinding& finding) {
  const std::string place = finding.Layer ? std::string(LayerTitle(*finding.Layer)) + ", " : "";
  return place + "line " + std::to_string(finding.Line) + ": " + SeverityWord(finding.Severity()) +
         ": " + finding.Text;
}

}  // namespace tolvane
