// Reading, reporting and rewriting a DragonSpeak script.
#include "dragonspeak/DsRenumbering.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "dragonspeak/DsFinder.h"
#include "dragonspeak/DsLayerRules.h"
#include "dragonspeak/DsReader.h"

namespace tolvane {

namespace {

// Why a script that is no regular file is not read.
constexpr const char* kNotAFileReason = "Not a regular file";

}  // namespace

std::string ReadDsScript(const std::string& name) {
  TFileReader reader(name);
  if (FileIdentity(name).empty())
    throw EFOpenError("Cannot open file \"" + ExpandFileName(name) + "\". " + kNotAFileReason);
  const auto tooLarge = [&] { return EFOpenError(CannotOpenMessage(name, kFileTooLargeError)); };
  if (reader.Size() > kMaxDsScriptBytes) throw tooLarge();
  std::string bytes(static_cast<std::size_t>(reader.Size()), '\0');
  bytes.resize(reader.Read(bytes.data(), bytes.size()));
  // A file that grew while it was read: what it holds now, up to the limit.
  char more[4096];
  while (const std::size_t got = reader.Read(more, sizeof more)) {
    if (bytes.size() + got > kMaxDsScriptBytes) throw tooLarge();
    bytes.append(more, got);
  }
  return bytes;
}

TDsRenumbering::TDsRenumbering(const TRuleLists& lists, std::string script)
    : FScript(std::move(script)) {
  const TDsLayerRules rules(lists);
  TDsFinder finder(rules);
  TDsReader(FScript, finder).Read();
  FFindings = std::move(finder.Findings());
  std::stable_sort(FFindings.begin(), FFindings.end(),
                   [](const TDsFinding& a, const TDsFinding& b) {
                     if (a.Line != b.Line) return a.Line < b.Line;
                     return !a.IsNote() && b.IsNote();
                   });
  FRewriteCount = static_cast<std::size_t>(
      std::count_if(FFindings.begin(), FFindings.end(),
                    [](const TDsFinding& f) { return f.Kind == TDsFindingKind::Rewritable; }));
}

std::size_t TDsRenumbering::WarningCount(bool rewritten) const {
  const auto notes = std::count_if(FFindings.begin(), FFindings.end(),
                                   [](const TDsFinding& f) { return f.IsNote(); });
  return FFindings.size() - static_cast<std::size_t>(notes) - (rewritten ? FRewriteCount : 0);
}

void TDsRenumbering::ForEachLine(const std::string& fileName, bool rewritten,
                                 const std::function<void(std::string&)>& line) const {
  std::string text;
  for (const TDsFinding& finding : FFindings) {
    text.clear();
    AppendDsFindingLine(text, fileName, FScript, finding, rewritten);
    line(text);
  }
}

std::vector<std::string> TDsRenumbering::Lines(const std::string& fileName, bool rewritten) const {
  std::vector<std::string> lines;
  lines.reserve(FFindings.size());
  ForEachLine(fileName, rewritten, [&](std::string& text) { lines.push_back(text); });
  return lines;
}

void TDsRenumbering::WriteRewritten(TAtomicFileWriter& writer) const {
  // The safe parameters in the order of their bytes (the sort by line keeps it among them).
  std::size_t done = 0;
  for (const TDsFinding& finding : FFindings) {
    if (finding.Kind != TDsFindingKind::Rewritable) continue;
    writer.Write(std::string_view(FScript).substr(done, finding.Begin - done));
    writer.Write(std::to_string(finding.NewNumber));
    done = finding.End;
  }
  writer.Write(std::string_view(FScript).substr(done));
}

TDsRenumbering RewriteDsScript(const TRuleLists& lists, const std::string& scriptName,
                               const std::string& newName, TDsWrite write) {
  TDsRenumbering renumbering(lists, ReadDsScript(scriptName));
  if (write == TDsWrite::WhenChanged && renumbering.RewriteCount() == 0) return renumbering;
  TAtomicFileWriter writer(newName);
  renumbering.WriteRewritten(writer);
  writer.Commit();
  return renumbering;
}

}  // namespace tolvane
