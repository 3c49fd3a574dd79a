// Start-up of the program where a display is there: the Qt application and the main window.
#pragma once

namespace tolvane {

// Runs the window application: application title, the main window (whose creation handles the
// command line, argv without its first element), the event loop. Returns 0 on every path.
int RunWindowApplication(int argc, char** argv);

}  // namespace tolvane
