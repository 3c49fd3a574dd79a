// Qt widgets made from the rows of the windows' design tables, and the Qt side of a window's
// place on the screen.
#pragma once

#include <string>
#include <vector>

#include "window/ControlDesign.h"
#include "window/WindowRect.h"

class QDialog;
class QRect;
class QWidget;

namespace tolvane {

// Creates the widget of one control of kind with its design name, caption and bounds inside
// parent. A scrolling box gets an inner strip (object name "Strip") that holds its controls.
QWidget* CreateControl(TControlKind kind, const std::string& name, const std::string& caption,
                       const TBounds& bounds, QWidget* parent);

// The widget that holds a control's children: the strip of a scrolling box, else the control.
QWidget* ChildHolder(QWidget* control);

// Sizes the strip of every scrolling box inside window to its controls and sets it as the
// box's content. Call it once all controls exist.
void FinishScrollBoxes(QWidget& window);

TWindowRect ToWindowRect(const QRect& rect);

// Gives dialog what every dialog of ours has: design's name and caption, the program's font, a
// fixed client size, and a frame with a title and a close button only.
void SetUpDialog(QDialog& dialog, const TFormDesign& design);

// A dialog's outer bounds. Until it is first shown (placed false) the dialog has no frame: its
// outer size is then its client size with the frame margins of its parent's window, where that
// is shown, which the same window manager draws, so that it is centred by its outer size.
TWindowRect DialogBounds(const QWidget& dialog, bool placed);

// The part of the screen that widget's windows may take.
TWindowRect WorkAreaOf(const QWidget& widget);

}  // namespace tolvane
