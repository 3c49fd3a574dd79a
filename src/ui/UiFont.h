// The font of every window of the program.
#pragma once

#include <QFont>

namespace tolvane {

// "Tahoma" with a character height of 11 pixels (8 points at 96 dpi) where Tahoma is installed;
// else a sans-serif face of about Tahoma's width where there is one ("DejaVu Sans Condensed",
// "Liberation Sans", "Arial"), else the system's sans-serif face, at that size.
QFont UiFont();

}  // namespace tolvane
