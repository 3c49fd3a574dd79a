// Reading, reporting and rewriting a DragonSpeak script.
#include "dragonspeak/DsRenumbering.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/FileUpdateLock.h"
#include "base/HugePages.h"
#include "dragonspeak/DsFinder.h"
#include "dragonspeak/DsLayerRules.h"
#include "dragonspeak/DsReader.h"

namespace tolvane {

namespace {

// Why a script that is no regular file is not read.
constexpr const char* kNotAFileReason = "Not a regular file";

}  // namespace

TDsScript::TDsScript(std::size_t room) : FBlock(room) {
  if (room > 0) PrefaultPages(FBlock.As<char>(), room);
}

TDsScript::TDsScript(std::string_view bytes) : TDsScript(bytes.size()) {
  std::copy(bytes.begin(), bytes.end(), FBlock.As<char>());
  FSize = bytes.size();
}

TDsScript TDsScript::Read(const std::string& name) {
  TFileReader reader(name);
  if (FileIdentity(name).empty())
    throw EFOpenError("Cannot open file \"" + ExpandFileName(name) + "\". " + kNotAFileReason);
  const auto tooLarge = [&] { return EFOpenError(CannotOpenMessage(name, kFileTooLargeError)); };
  if (reader.Size() > kMaxDsScriptBytes) throw tooLarge();
  // Room for one byte more than the file holds, to find a file that grew since it was opened.
  TDsScript script(static_cast<std::size_t>(reader.Size()) + 1);
  script.FSize = reader.Read(script.FBlock.As<char>(), script.FBlock.Size());
  if (script.FSize <= reader.Size()) return script;
  // It grew: what it holds now, up to the limit.
  std::string bytes(script.Bytes());
  char more[4096];
  while (const std::size_t got = reader.Read(more, sizeof more)) {
    if (bytes.size() + got > kMaxDsScriptBytes) throw tooLarge();
    bytes.append(more, got);
  }
  return TDsScript(bytes);
}

TDsRenumbering::TDsRenumbering(const TRuleLists& lists, TDsScript script)
    : FScript(std::move(script)) {
  const TDsLayerRules rules(lists);
  const std::string_view bytes = FScript.Bytes();
  TDsFinder finder(rules, bytes.size());
  TDsReader(bytes, finder).Read();
  // The other findings come in reading order, so by line; each note goes last on its line.
  std::vector<TDsFinding>& notes = finder.Notes();
  if (notes.empty()) {
    FFindings = std::move(finder.Findings());
  } else {
    const std::vector<TDsFinding>& others = finder.Findings();
    FFindings.reserve(others.size() + notes.size());
    std::merge(
        others.begin(), others.end(), notes.begin(), notes.end(), std::back_inserter(FFindings),
        [](const TDsFinding& note, const TDsFinding& other) { return note.Line < other.Line; });
  }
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
    AppendDsFindingLine(text, fileName, FScript.Bytes(), finding, rewritten);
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
  const std::string_view bytes = FScript.Bytes();
  std::size_t done = 0;
  for (const TDsFinding& finding : FFindings) {
    if (finding.Kind != TDsFindingKind::Rewritable) continue;
    writer.Write(bytes.substr(done, finding.Begin - done));
    writer.Write(std::to_string(finding.NewNumber));
    done = finding.End;
  }
  writer.Write(bytes.substr(done));
}

TDsRenumbering RewriteDsScript(const TRuleLists& lists, const std::string& scriptName,
                               const std::string& newName, TDsWrite write) {
  // A script written onto itself is read and written back under its update lock, so that two
  // runs on it at once both land or one fails.
  std::optional<TFileUpdateLock> inPlace;
  if (IsSameFile(scriptName, newName)) inPlace.emplace(newName);
  TDsRenumbering renumbering(lists, ReadDsScript(scriptName));
  if (write == TDsWrite::WhenChanged && renumbering.RewriteCount() == 0) return renumbering;
  TAtomicFileWriter writer(newName);
  renumbering.WriteRewritten(writer);
  writer.Commit();
  return renumbering;
}

}  // namespace tolvane
