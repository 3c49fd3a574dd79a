// The workbench's console commands.
#include "app/ConsoleCommands.h"

#include <algorithm>
#include <memory>

#include "app/AddRangeCommand.h"
#include "app/BlockOutput.h"
#include "app/CommandLine.h"
#include "app/ConsoleFrontEnd.h"
#include "app/DragonSpeakCommand.h"
#include "base/FileIO.h"
#include "base/ProgramTexts.h"
#include "settings/SettingsFile.h"
#include "workbench/InventoryReport.h"
#include "workbench/NoteGroups.h"
#include "workbench/RuleCheck.h"

namespace tolvane {

namespace {

constexpr const char* kCsvOption = "--csv";
constexpr const char* kRulesOption = "--rules";
// Printed once after the failed maps' own messages; the maps read so far are then dropped, and the
// check runs as if no map were given.
constexpr const char* kUnreadMapsMessage =
    "a map could not be read, so no rule is said to match nothing.";

// Prints the usage on err and returns status 2, so a command can return its result directly.
int UsageError(std::ostream& err) {
  err << kConsoleCommandsUsage << '\n';
  return kExitUsage;
}

// Prints each part of the inventory on out as it comes, and each map that fails on err.
class TConsoleInventory : public IInventorySink {
 public:
  TConsoleInventory(std::ostream& out, std::ostream& err) : FOut(out), FErr(err) {}
  // Each batch gets its own TBlockOutput, so each part of the inventory reaches out as
  // InventoryOfMaps hands it over rather than after all maps.
  void TakeLines(std::vector<std::string>& lines) override {
    TBlockOutput block(FOut);
    for (const std::string& line : lines) block.Line(line);
  }
  void MapFailed(const std::string& map, const std::exception& failure) override {
    FErr << ConsoleFailureText(failure, map) << '\n';
  }

 private:
  std::ostream& FOut;
  std::ostream& FErr;
};

// A file name as a POSIX shell takes it back: quoted where it holds anything but plain
// characters.
std::string ShellWord(const std::string& name) {
  // An empty name fails this test and is quoted as '', so the shell still sees one argument; "in
  // map.qnz" becomes 'in map.qnz'.
  if (!name.empty() &&
      name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./"
                             "-+:=,@") == std::string::npos) {
    return name;
  }
  std::string word = "'";
  // A single quote ends the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (const char c : name) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

}  // namespace

// Only the first argument picks a command, so "--check" later on is just an argument of a batch
// job; "--help" and "--version" count only when they are the sole argument.
bool IsConsoleCommand(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  if (args[0] == kInventoryCommand || args[0] == kCheckCommand || args[0] == kAddRangeArgument ||
      args[0] == kDragonSpeakArgument)
    return true;
  return args.size() == 1 && (args[0] == "--help" || args[0] == "--version");
}

int RunInventoryCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  TInventoryFormat format = TInventoryFormat::Report;
  std::unique_ptr<TRuleLists> lists;
  std::size_t i = 0;
  // Options are read until the first argument that is none of them, and everything from there on
  // is a map: an option after a map, a second "--rules", or a "--rules" with nothing after it is
  // taken as a map name.
  for (; i < args.size(); ++i) {
    if (args[i] == kCsvOption) {
      format = TInventoryFormat::Csv;
    } else if (args[i] == kRulesOption && i + 1 < args.size() && !lists) {
      lists = std::make_unique<TRuleLists>();
      const std::string& settingsFile = args[++i];
      try {
        // A false return only warns and the inventory runs on; an exception, such as a file that
        // cannot be opened, stops the command with status 1 before any map is read.
        if (!ReadSettingsFile(settingsFile, *lists))
          err << NotASettingsFileWarning(settingsFile) << '\n';
      } catch (const std::exception& failure) {
        err << ConsoleFailureText(failure, settingsFile) << '\n';
        return kExitFailure;
      }
    } else {
      break;
    }
  }
  // For "--csv --rules a.qnz x.map y.map" the loop stops at index 3, so the maps are x.map and
  // y.map.
  const std::vector<std::string> maps(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  if (maps.empty()) return UsageError(err);
  TConsoleInventory sink(out, err);
  // lists.get() is null when no "--rules" was given, so the inventory is made without covering
  // rules.
  const bool allRead = InventoryOfMaps(maps, lists.get(), format, sink);
  out.flush();
  return allRead ? kExitSuccess : kExitFailure;
}

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return UsageError(err);
  const std::string& settingsFile = args[0];
  std::unique_ptr<TSettingsCheck> check;
  try {
    // The settings file is read first; if it fails, no map is opened and the status is 1.
    check = std::make_unique<TSettingsCheck>(settingsFile);
  } catch (const std::exception& failure) {
    err << ConsoleFailureText(failure, settingsFile) << '\n';
    return kExitFailure;
  }
  std::unique_ptr<TNumbersInMaps> maps;
  bool allRead = true;
  if (args.size() > 1) {
    maps = std::make_unique<TNumbersInMaps>();
    for (std::size_t i = 1; i < args.size(); ++i) {
      try {
        // Each map is tried on its own: a failure is reported and the remaining maps are still
        // added.
        maps->Add(TMapInventory::OfFile(args[i]));
      } catch (const std::exception& failure) {
        err << ConsoleFailureText(failure, args[i]) << '\n';
        allRead = false;
      }
    }
    // What no map holds cannot be told from some of the maps: an old number may stand in the
    // one that failed.
    if (!allRead) {
      err << kProgramName << ": " << kUnreadMapsMessage << '\n';
      // Resetting makes maps.get() null below, so Tell runs as with no maps rather than with a
      // partial set.
      maps.reset();
    }
  }
  // A file with every rule a list can hold has hundreds of thousands of notes: written in blocks
  // as they come.
  bool warned = false;
  {
    // The inner scope ends groups and block before out.flush(), so whatever they write as they end
    // lands before the flush.
    TBlockOutput block(out);
    // Every finding that groups passes on becomes one line; warned remembers whether any of them
    // was a warning, for the exit status.
    TNoteGroups groups([&](const TFinding& finding) {
      warned = warned || finding.Severity() == TFindingSeverity::Warning;
      AppendFindingLine(block.Text(), settingsFile, finding);
      block.EndLine();
    });
    // Findings go through groups rather than straight to the block; Finish after Tell hands on
    // whatever groups still holds.
    check->Tell(maps.get(), [&groups](const TFinding& finding) { groups.Add(finding); });
    groups.Finish();
  }
  out.flush();
  // Notes alone give 0; a warning or an unread map gives 1.
  return allRead && !warned ? kExitSuccess : kExitFailure;
}

void PrintBatchWarnings(const std::string& settingsFile, std::ostream& err) {
  const TBatchWarnings warnings = TBatchWarnings::OfFile(settingsFile, kMostBatchWarnings);
  for (const TFinding& finding : warnings.First())
    err << FindingLine(settingsFile, finding) << '\n';
  // Count is the total and First at most kMostBatchWarnings of them: 23 warnings print 20 lines
  // and then "3 more warnings".
  const std::size_t more = warnings.Count() - warnings.First().size();
  if (more == 0) return;
  // ShellWord quotes the settings file name so the suggested command can be pasted even when the
  // name holds spaces or quotes.
  err << kProgramName << ": " << more << (more == 1 ? " more warning" : " more warnings") << "; \""
      << kProgramName << ' ' << kCheckCommand << ' ' << ShellWord(settingsFile)
      << "\" lists them all\n";
}

void PrintDreamWarnings(const TDreamResult& result, const std::string& settingsFile,
                        std::ostream& err) {
  std::size_t told = 0;
  for (const TDreamResult::TScriptWarnings& script : result.Warnings) {
    // told runs across all scripts, so the limit of kMostBatchWarnings is shared: with 15 and 10
    // warnings, all 15 of the first script are printed, then 5 of the second and "5 more warnings
    // in" it; once the limit is reached, each later script with warnings prints only its "more"
    // line.
    const std::size_t here = std::min(script.Lines.size(), kMostBatchWarnings - told);
    for (std::size_t i = 0; i < here; ++i) err << script.Lines[i] << '\n';
    told += here;
    const std::size_t more = script.Lines.size() - here;
    if (more == 0) continue;
    err << kProgramName << ": " << more << (more == 1 ? " more warning" : " more warnings")
        << " in " << script.Script << "; \"" << kProgramName << ' ' << kDragonSpeakArgument << ' '
        << ShellWord(settingsFile) << ' ' << ShellWord(script.Script) << "\" lists them all\n";
  }
}

}  // namespace tolvane
