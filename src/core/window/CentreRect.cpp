// The centring arithmetic of the results dialog.
#include "window/CentreRect.h"

namespace tolvane {

TWindowRect CentreRect(const TWindowRect& owner, const TWindowRect& dialog) {
  TWindowRect placed = dialog;
  placed.Left = owner.Left + owner.Width / 2 - dialog.Width / 2;
  placed.Top = owner.Top + owner.Height / 2 - dialog.Height / 2;
  return placed;
}

}  // namespace tolvane
