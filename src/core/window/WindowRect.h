// A window's place on the screen, as the windows' handlers and their views pass it.
#pragma once

namespace tolvane {

// A window's outer position and size in screen pixels.
struct TWindowRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

}  // namespace tolvane
