// The command-line parser and the placement of its file names.
#include "app/ParsedCommandLine.h"

namespace tolvane {

namespace {

// Where the file name at position goes, or nullptr when it is ignored. All flags are final by
// then, since options come before file names:
//
//   flags given          fourth name          fifth name
//   neither /l nor /d    ignored              ignored
//   /l only              log file             ignored
//   /d only              detailed log file    detailed log file (replaces the fourth)
//   /l and /d            log file             detailed log file
std::string* FileNameSlot(TParsedCommandLine& parsed, int position) {
  switch (position) {
    case 0:
      return &parsed.SettingsFile;
    case 1:
      return &parsed.Request.InputFile;
    case 2:
      return &parsed.Request.OutputFile;
    case 3:
      if (parsed.SaveLog) return &parsed.Request.LogFile;
      return parsed.SaveDetailedLog ? &parsed.Request.DetailedLogFile : nullptr;
    case 4:
      return parsed.SaveDetailedLog ? &parsed.Request.DetailedLogFile : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

bool IsOption(std::string_view arg) {
  return !arg.empty() && arg[0] == '/' && arg.find('/', 1) == std::string_view::npos;
}

TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TParsedCommandLine parsed;
  if (args.empty()) return parsed;
  for (const std::string& arg : args) {
    if (IsOption(arg)) {
      if (parsed.PositionalCount > 0) {
        parsed.Action = TCommandLineAction::ParameterError;
        return parsed;
      }
      if (arg == "/s") {
        parsed.Request.Silent = true;
      } else if (arg == "/?") {
        parsed.Action = TCommandLineAction::Help;
        return parsed;
      } else if (arg == "/l") {
        parsed.SaveLog = true;
      } else if (arg == "/d") {
        parsed.SaveDetailedLog = true;
      }
      continue;
    }
    if (std::string* slot = FileNameSlot(parsed, parsed.PositionalCount)) *slot = arg;
    ++parsed.PositionalCount;
  }
  const bool complete = !parsed.SettingsFile.empty() && !parsed.Request.InputFile.empty() &&
                        !parsed.Request.OutputFile.empty();
  parsed.Action = complete ? TCommandLineAction::BatchJob : TCommandLineAction::Incomplete;
  return parsed;
}

}  // namespace tolvane
