// Pictures of windows on the screen, saved as PNG files through the system's imaging component.
#pragma once

#include <string>

#include "WinApi.h"

namespace tolvane::testing {

// Saves the screen's pixels inside rect (screen coordinates) to path as a PNG file. Returns
// false where the picture cannot be taken or written.
bool SaveScreenPicture(const RECT& rect, const std::wstring& path);

// Handles the messages that are waiting, then waits milliseconds and handles those again, so
// that every window has drawn itself.
void SettleWindows(int milliseconds);

}  // namespace tolvane::testing
