// Start-up of the program where a display is there: the Qt application and the main window.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

class IDialogs;

// Runs the window application: the Qt application with the title "Furcadia Tolvane", the main
// window (whose creation handles the command line, argv without its first element), the event
// loop, on the Qt platform given (see DisplayPlatform). The program's arguments are its own: Qt is
// not handed any of them. Returns the exit status: 1 where a batch job failed, else 0.
int RunWindowApplication(int argc, char** argv, const std::string& platform);

// The part after the Qt application exists: creates the main window with args, which may run a
// batch job, shows it unless a silent batch job released it, runs the event loop until the
// window is closed or the program is asked to end, and destroys the window. Returns the exit
// status: 1 where a batch job failed, else 0.
int RunMainWindow(IDialogs& dialogs, const std::vector<std::string>& args);

}  // namespace tolvane
