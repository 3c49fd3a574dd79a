// Program entry of furcadia-tolvane: the Qt window where a display is there, the console
// front end where none is (a batch job on a server, over ssh, in a script).
#include <cstdlib>
#include <string>
#include <vector>

#include "WindowApplication.h"
#include "app/ConsoleFrontEnd.h"

namespace {

bool HasEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Whether Qt can open a window: an X11 or Wayland display, or a platform that was forced.
bool HasDisplay() {
  return HasEnvironment("DISPLAY") || HasEnvironment("WAYLAND_DISPLAY") ||
         HasEnvironment("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return tolvane::RunConsole(args);
  }
  return tolvane::RunWindowApplication(argc, argv);
}
