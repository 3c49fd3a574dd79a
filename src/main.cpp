// Program entry of furcadia-tolvane: the Qt window where a display answers, the console front
// end where none does (a batch job on a server, over ssh, in a script, in a closed session) or
// where the display named cannot be used, which the console then says; and the console commands
// everywhere.
#include <iostream>
#include <string>
#include <vector>

#include "DisplayPlatform.h"
#include "WindowApplication.h"
#include "app/ConsoleCommands.h"
#include "app/ConsoleFrontEnd.h"
#include "base/ProcessStart.h"

int main(int argc, char** argv) {
  tolvane::PrepareProcess();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // The console commands are commands wherever they are typed, a terminal on a desktop too.
  if (tolvane::IsConsoleCommand(args)) return tolvane::RunConsole(args);
  const tolvane::TDisplayChoice display = tolvane::DisplayPlatform();
  if (display.Platform.empty()) {
    if (!display.Problem.empty()) {
      std::cerr << tolvane::kProgramName << ": " << display.Problem
                << ": the command line runs in the console.\n";
    }
    return tolvane::RunConsole(args);
  }
  return tolvane::RunWindowApplication(argc, argv, display.Platform);
}
