// The scale of the windows and their font.
#include "UiMetrics.h"

#include "WinControls.h"

namespace tolvane {

namespace {

constexpr int kFontPoints = 8;
constexpr int kPointsPerInch = 72;

HFONT CreateUiFont(int height) {
  // The negative height asks Windows for a character height, not a cell height, in pixels.
  return Created(CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"Tahoma"),
                 "the font \"Tahoma\"");
}

}  // namespace

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A reported DPI of 0 or less falls back to 96, which keeps the design's pixels.
  return dpi > 0 ? dpi : 96;
}

TUiMetrics::TUiMetrics() : TUiMetrics(ScreenDpi()) {}

// FDpi is declared before FFont, so it is already set when FontHeight reads it here.
TUiMetrics::TUiMetrics(int dpi) : FDpi(dpi), FFont(CreateUiFont(FontHeight())) {}

TUiMetrics::~TUiMetrics() {
  DeleteObject(FFont);
}

int TUiMetrics::FontHeight() const {
  // MulDiv rounds to the nearest pixel. At 96 dpi, 8 × 96 / 72 = 10.67 becomes 11; at 144 dpi the
  // result is 16.
  return MulDiv(kFontPoints, FDpi, kPointsPerInch);
}

TBounds TUiMetrics::Scale(const TBounds& bounds) const {
  return {Scale(bounds.Left), Scale(bounds.Top), Scale(bounds.Width), Scale(bounds.Height)};
}

}  // namespace tolvane
