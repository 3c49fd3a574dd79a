// The "--add-range" console command: its words, its range and its settings file.
#include "app/AddRangeCommand.h"

#include <optional>

#include "app/CommandLine.h"
#include "app/ConsoleCommands.h"
#include "app/ConsoleFrontEnd.h"
#include "base/Exceptions.h"
#include "base/ProgramTexts.h"
#include "run/RuleRange.h"
#include "settings/SettingsFileExtension.h"

namespace tolvane {

namespace {

// The layer a word names, in any letter case.
std::optional<TLayerKind> LayerOfWord(std::string word) {
  // Only ASCII A to Z are lowered, so "Floors" and "FLOORS" both match "floors" while other bytes
  // stay as given; word is a copy, so the caller's argument is untouched.
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // The first kind whose LayerWord equals the lowered word is returned; a word that matches none
  // gives nullopt.
  for (const TLayerKind kind : kLayerKinds) {
    if (word == LayerWord(kind)) return kind;
  }
  return std::nullopt;
}

}  // namespace

const std::string& AddRangeUsage() {
  static const std::string text =
      "Usage: furcadia-tolvane --add-range SETTINGSFILE LAYER FIRST-LAST NEWFIRST\n"
      "       furcadia-tolvane --add-range SETTINGSFILE LAYER FIRST-LAST =NEW\n"
      "LAYER is objects, floors, walls, regions or effects. NEWFIRST moves the range\n"
      "(FIRST->NEWFIRST, FIRST+1->NEWFIRST+1, ...); =NEW gives every number of it NEW.";
  return text;
}

int RunAddRangeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Too few or too many words, or an unknown layer, both print the usage with kExitUsage before
  // the range is parsed.
  const std::optional<TLayerKind> kind = args.size() == 4 ? LayerOfWord(args[1]) : std::nullopt;
  if (!kind) {
    err << AddRangeUsage() << '\n';
    return kExitUsage;
  }
  std::vector<std::string> lines;
  try {
    // A bad range fails here as an Exception, still a usage error (kExitUsage), and the settings
    // file has not been touched yet.
    lines = RuleRangeLines(*kind, ParseRuleRange(args[2], args[3]));
  } catch (const Exception& e) {
    err << ErrorBoxText(e.Message()) << '\n';
    return kExitUsage;
  }
  try {
    AppendToSettingsFile(args[0], *kind, lines);
  } catch (const std::exception& e) {
    err << ConsoleFailureText(e, args[0]) << '\n';
    return kExitFailure;
  }
  // The count said is lines.size(), the number of rule lines just appended.
  out << AddedRulesText(static_cast<std::int64_t>(lines.size()), *kind) << " of \"" << args[0]
      << "\".\n";
  return kExitSuccess;
}

}  // namespace tolvane
