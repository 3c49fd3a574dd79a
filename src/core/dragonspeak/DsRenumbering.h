// A DragonSpeak script under a set of rule lists: what the rules make of it (the report) and the
// script with the safe parameters renumbered (the rewrite). The console command and the windows'
// dialogs all go through here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/PageBlock.h"
#include "dragonspeak/DsFinding.h"
#include "run/RuleLists.h"

namespace tolvane {

class TAtomicFileWriter;

// The most bytes a script is read to: the largest real scripts hold some hundreds of kilobytes.
inline constexpr std::uint64_t kMaxDsScriptBytes = std::uint64_t{64} << 20;

// The bytes of a script, in memory of their own.
class TDsScript {
 public:
  TDsScript() = default;
  // A copy of bytes.
  explicit TDsScript(std::string_view bytes);
  // The bytes of the script file name. Fails with EFOpenError when it cannot be opened, is a
  // folder, a FIFO or a device, or is larger than kMaxDsScriptBytes ("File too large", told
  // before reading), and with EReadError when it cannot be read.
  static TDsScript Read(const std::string& name);

  std::string_view Bytes() const { return {FBlock.As<const char>(), FSize}; }

 private:
  // Pages from the system, mapped in one call and never zeroed by the program (bench/README.md,
  // "What each speed trick buys": the DragonSpeak rewrite).
  explicit TDsScript(std::size_t room);

  TPageBlock FBlock;
  std::size_t FSize = 0;
};

// TDsScript::Read(name).
inline TDsScript ReadDsScript(const std::string& name) {
  return TDsScript::Read(name);
}

// One script's findings under one set of rules, made once. It keeps the script's bytes.
class TDsRenumbering {
 public:
  // Reads script (any bytes) with lists; fails with EConvertError at a rule line that does not
  // convert, as a run does.
  TDsRenumbering(const TRuleLists& lists, TDsScript script);
  TDsRenumbering(const TRuleLists& lists, std::string_view script)
      : TDsRenumbering(lists, TDsScript(script)) {}

  std::string_view Script() const { return FScript.Bytes(); }
  // Sorted by line; on a line in reading order, the notes last.
  const std::vector<TDsFinding>& Findings() const { return FFindings; }

  // How many parameters the rewrite changes.
  std::size_t RewriteCount() const { return FRewriteCount; }
  // How many findings are warnings: in the report, or once the script is rewritten (when the
  // safe parameters are notes).
  std::size_t WarningCount(bool rewritten) const;

  // Each finding as "FILE:LINE: warning: text" (or "note:"), fileName being the script's name
  // as the user gave it; rewritten tells the findings once the script is rewritten.
  void ForEachLine(const std::string& fileName, bool rewritten,
                   const std::function<void(std::string&)>& line) const;
  std::vector<std::string> Lines(const std::string& fileName, bool rewritten) const;

  // Writes the script with every safe parameter's digits replaced by its new number in plain
  // decimal and every other byte as it was. Does not Commit.
  void WriteRewritten(TAtomicFileWriter& writer) const;

 private:
  TDsScript FScript;
  std::vector<TDsFinding> FFindings;
  std::size_t FRewriteCount = 0;
};

// When a rewrite writes its new script.
enum class TDsWrite {
  Always,
  WhenChanged,  // only where a parameter is rewritten (a script renumbered in place)
};

// Reads the script scriptName, renumbers it with lists and writes the result to newName (which
// may be scriptName: then it is read and written back under its TFileUpdateLock) through
// TAtomicFileWriter, under any TWriteGuard in force: on failure
// newName is left as it was. Returns the renumbering, for its lines. Fails as ReadDsScript, as
// TDsRenumbering and as the writer do. The one place a script is read and written back.
TDsRenumbering RewriteDsScript(const TRuleLists& lists, const std::string& scriptName,
                               const std::string& newName, TDsWrite write = TDsWrite::Always);

}  // namespace tolvane
