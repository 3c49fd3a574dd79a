// What the windows' handlers need of a toolkit's window: its place on the screen. The views of
// the main window and the results dialog build on it.
#pragma once

#include "window/WindowRect.h"

namespace tolvane {

// A window of a toolkit, as the core sees it.
class IWindowView {
 public:
  virtual ~IWindowView() = default;
  // The window's outer position and size (frame included) in screen pixels.
  virtual TWindowRect Bounds() const = 0;
  // Whether the window has been shown at least once: before that the system has not placed it.
  virtual bool Placed() const = 0;
  // The part of the screen that windows may take (without task bars), of the screen the window
  // is on or would open on.
  virtual TWindowRect WorkArea() const = 0;
};

}  // namespace tolvane
