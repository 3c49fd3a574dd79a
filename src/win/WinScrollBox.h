// The scrolling box: a framed box with a horizontal scroll bar, whose one child, the strip, holds
// the box's controls and moves left and right as the bar scrolls (live while the thumb is
// dragged) or as a control out of sight takes the focus.
#pragma once

#include "WinApi.h"

namespace tolvane {

class TUiMetrics;

// Creates the box inside parent at the given client position and size (screen pixels), with its
// strip, its arrows scrolling by a step that metrics scales. Its controls go into
// ScrollBoxStrip. Fails where the system cannot create it.
HWND CreateScrollBox(HWND parent, int left, int top, int width, int height, int id,
                     const TUiMetrics& metrics);
HWND ScrollBoxStrip(HWND box);

// Sizes the strip to reach the right and bottom edges of its controls and sets the scroll bar's
// range to the strip's width. Call it once all controls exist.
void FitScrollBoxStrip(HWND box);

// Scrolls so that the strip's column position stands at the box's left edge (clamped to the
// bar's range), and the bar's position, which says it.
void ScrollBoxTo(HWND box, int position);
int ScrollBoxPosition(HWND box);

// Scrolls the least that brings control, a control of the box's strip, wholly into view (its
// left edge first where it is wider than the box). Done by itself whenever such a control takes
// the focus.
void ScrollBoxShowControl(HWND box, HWND control);

}  // namespace tolvane
