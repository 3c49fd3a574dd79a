// Parsing the command line: which options it gives, where its file names go, and what the
// start-up should do with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/RunRequest.h"

namespace tolvane {

// What the start-up does with a command line.
enum class TCommandLineAction {
  None,            // no argument: nothing to do
  Help,            // "/?" before any file name: the help box, and nothing else
  ParameterError,  // an option after a file name: the parameter error box, and nothing else
  Incomplete,      // settings file, input or output map missing: the help box
  BatchJob,        // load the settings file and run the input map into the output map
};

// The outcome of parsing one command line. Empty names mean "not given".
struct TParsedCommandLine {
  TCommandLineAction Action = TCommandLineAction::None;
  // File-name arguments met before parsing stopped, ignored ones included.
  int PositionalCount = 0;
  bool SaveLog = false;
  bool SaveDetailedLog = false;
  std::string SettingsFile;
  // The run of a batch job: its files and "/s".
  TRunRequest Request;
};

// Whether an argument is an option: it begins with "/" and holds no other "/", so that an
// absolute path such as "/home/me/rules.qnz" is a file name.
bool IsOption(std::string_view arg);

// Parses the arguments (without the program's own path). Options are compared whole and case
// sensitively ("/s", "/?", "/l", "/d"; any other option is ignored) and must come before the
// first file name. "/?" stops parsing at once. File names are placed by their position: settings
// file, input map, output map, then the fourth and fifth as "/l" and "/d" say (see the table in
// the source); later ones are ignored.
TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace tolvane
