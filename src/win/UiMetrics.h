// The screen's dots per inch and what follows from them: the windows are designed at 96 dpi, and
// on a screen scaled above 100 % every position, size and the font grow by the system's DPI.
#pragma once

#include "WinApi.h"
#include "window/ControlDesign.h"

namespace tolvane {

// The scale of the windows and their font. The program is system-DPI aware: one DPI for the
// whole session, read once from the screen.
class TUiMetrics {
 public:
  // The screen's DPI (GetDeviceCaps LOGPIXELSY).
  TUiMetrics();
  // A given DPI (96 keeps the design's pixels).
  explicit TUiMetrics(int dpi);
  ~TUiMetrics();
  TUiMetrics(const TUiMetrics&) = delete;
  TUiMetrics& operator=(const TUiMetrics&) = delete;

  int Dpi() const { return FDpi; }
  // Design pixels (at 96 dpi) in screen pixels, rounded to the nearest (MulDiv).
  int Scale(int designPixels) const { return MulDiv(designPixels, FDpi, 96); }
  // Each of left, top, width and height scaled alone.
  TBounds Scale(const TBounds& bounds) const;
  // "Tahoma" 8 points (11 pixels at 96 dpi), default character set, no style. Owned here.
  HFONT Font() const { return FFont; }
  // The font's character height in pixels (positive).
  int FontHeight() const;

 private:
  int FDpi;
  HFONT FFont;
};

// The screen's DPI as the system tells it to a DPI-aware program.
int ScreenDpi();

}  // namespace tolvane
