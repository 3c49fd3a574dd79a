// Placing the results dialog over the window that owns it.
#pragma once

#include "window/WindowRect.h"

namespace tolvane {

// dialog moved so that it is centred on owner: left = owner.Left + owner.Width div 2 -
// dialog.Width div 2, and the same for top with the heights. Each half is an integer division
// (towards zero) taken before the sum. Width and height stay those of dialog.
TWindowRect CentreRect(const TWindowRect& owner, const TWindowRect& dialog);

}  // namespace tolvane
