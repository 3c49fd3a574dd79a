// Which display the program can open a window on, decided before the Qt application exists: a
// display that is named but cannot be reached must not stop a batch job.
#pragma once

#include <string>

namespace tolvane {

// The Qt platform to open the window with: the value of QT_QPA_PLATFORM where it is set (trusted
// as it is); else "wayland" where WAYLAND_DISPLAY names a socket that answers and Qt's Wayland
// plugin is installed; else "xcb" where DISPLAY names an X server that answers; else "" (no
// window can be opened: the program runs in the console).
std::string DisplayPlatform();

// Whether the X server that display (a DISPLAY value such as ":0", "unix:1.0" or
// "host:10.0") names accepts a connection. A server on another host gets two seconds.
bool XDisplayAnswers(const std::string& display);

// Whether the Wayland compositor socket named by display (a WAYLAND_DISPLAY value, a name under
// runtimeDir or an absolute path) accepts a connection.
bool WaylandDisplayAnswers(const std::string& display, const std::string& runtimeDir);

}  // namespace tolvane
