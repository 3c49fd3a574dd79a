// Which display the program can open a window on, decided before the Qt application exists: a
// display that is named but cannot be reached must not stop a batch job.
#pragma once

#include <string>

namespace tolvane {

// Where the window can be opened, or why it cannot.
struct TDisplayChoice {
  std::string
      Platform;         // the Qt platform, with its options; empty: the program runs in the console
  std::string Problem;  // why a display that was named cannot be used; empty where none was
};

// The Qt platform to open the window with: the first entry of QT_QPA_PLATFORM's list ("name",
// "name:options", entries joined by ";") whose plugin is installed and, for "xcb" and the
// Wayland platforms, whose display answers; where the variable is not set, "wayland" where
// WAYLAND_DISPLAY names a compositor that answers and Qt's Wayland plugin is installed, else
// "xcb" where DISPLAY names an X server that answers; else none. A display answers when it
// replies to a first request within a short time: one that accepts a connection and stays
// silent would hold the program for ever. Problem says why a QT_QPA_PLATFORM that is set, or a
// display that accepts and stays silent, cannot be used; a display that nobody listens on (a
// session that has ended) is no problem to report.
TDisplayChoice DisplayPlatform();

// How a display took a first request.
enum class TDisplayAnswer {
  Answers,   // it replied
  Silent,    // it accepted the connection but did not reply in time
  Unreached  // nobody accepts the connection, or the name is no display's
};

// Whether the X server that display (a DISPLAY value such as ":0", "unix:1.0" or
// "host:10.0") names replies to a connection's setup request within two seconds.
TDisplayAnswer XDisplayAnswer(const std::string& display);

// Whether the Wayland compositor socket named by display (a WAYLAND_DISPLAY value, a name under
// runtimeDir or an absolute path) replies to a first request within two seconds.
TDisplayAnswer WaylandDisplayAnswer(const std::string& display, const std::string& runtimeDir);

}  // namespace tolvane
