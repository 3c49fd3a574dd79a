// Program entry of furcadia-tolvane.exe: OLE for the user-interface thread, the command line,
// the main window (whose creation may run a batch job) and the event loop.
#include <ole2.h>

#include <string>
#include <vector>

#include "WinApi.h"
#include "WinApplication.h"
#include "app/RawCommandLine.h"
#include "base/windows/WideText.h"
#include "window/ErrorBox.h"

namespace {

// The program's arguments without its own path, split from the raw command line as the start-up
// says; every argument beginning with "/" is an option.
std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> args = tolvane::SplitCommandLine(tolvane::WideToUtf8(GetCommandLineW()));
  if (!args.empty()) args.erase(args.begin());
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  OleInitialize(nullptr);  // its result is not looked at
  int status = 0;
  try {
    tolvane::TWinApplication application;
    application.CreateMainWindow(CommandLineArguments());
    application.Run(show);
    status = application.ExitStatus();
    // OLE goes before the windows do.
    OleUninitialize();
  } catch (const std::exception& failure) {
    // The windows could not be made: the system had none of what they need left to give.
    tolvane::TWinDialogs dialogs;
    tolvane::ShowErrorBox(dialogs, nullptr, tolvane::FailureMessage(failure));
    OleUninitialize();
    status = 1;
  }
  return status;
}
