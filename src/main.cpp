// Program entry of furcadia-tolvane: the Qt window where a display answers, the console front
// end where none does (a batch job on a server, over ssh, in a script, in a closed session).
#include <string>
#include <vector>

#include "DisplayPlatform.h"
#include "WindowApplication.h"
#include "app/ConsoleFrontEnd.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (tolvane::IsConsoleCommand(args)) return tolvane::RunConsole(args);
  const std::string platform = tolvane::DisplayPlatform();
  if (platform.empty()) return tolvane::RunConsole(args);
  return tolvane::RunWindowApplication(argc, argv, platform);
}
