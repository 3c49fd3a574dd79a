// Qt widgets made from the rows of the windows' design tables, and the Qt side of a window's
// place on the screen.
#pragma once

#include <string>
#include <vector>

#include "window/ControlDesign.h"
#include "window/WindowRect.h"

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

// The part of the screen that widget's windows may take.
TWindowRect WorkAreaOf(const QWidget& widget);

}  // namespace tolvane
