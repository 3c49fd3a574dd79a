// The program's icon, from its own resources, so that a window shows it whether the program is
// installed or run from its build folder.
#pragma once

#include <QIcon>

namespace tolvane {

// The icon in every size that packaging/render-icons rendered from the SVG (16 to 256 pixels).
QIcon ProgramIcon();

}  // namespace tolvane
