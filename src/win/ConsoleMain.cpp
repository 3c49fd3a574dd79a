// Program entry of furcadia-tolvane-console.exe: the command line run in the console, with no
// window and no box that waits for a click: a batch job with the console's outputs and exit
// statuses, the help, and the console commands.
#include <string>
#include <vector>

#include "WinApi.h"
#include "WinConsoleStream.h"
#include "app/ConsoleFrontEnd.h"
#include "app/RawCommandLine.h"
#include "base/windows/WideText.h"

int main() {
  // Split as the window program splits its command line, so both take the same arguments.
  std::vector<std::string> args = tolvane::SplitCommandLine(tolvane::WideToUtf8(GetCommandLineW()));
  if (!args.empty()) args.erase(args.begin());
  // A drive that is not ready fails the file, not with a box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  tolvane::TWinConsoleStream out(STD_OUTPUT_HANDLE);
  tolvane::TWinConsoleStream err(STD_ERROR_HANDLE);
  const int status = tolvane::RunConsole(args, out, err, tolvane::TConsoleProgram::ConsoleOnly);
  out.flush();
  err.flush();
  return status;
}
