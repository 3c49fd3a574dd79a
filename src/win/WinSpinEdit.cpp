// TWinSpinEdit: a number box on the Windows API.
#include "WinSpinEdit.h"

#include "UiMetrics.h"
#include "WinControls.h"

namespace tolvane {

namespace {

// Width of the arrows in design pixels.
constexpr int kArrowsWidth = 17;
// The up-down's own position stays in the middle of its range, so that both arrows always
// answer; whether a step is taken is the number box's rule.
constexpr int kUpDownMiddle = 1;

}  // namespace

TWinSpinEdit::TWinSpinEdit(HWND edit, const TUiMetrics& metrics) : FEdit(edit) {
  RECT bounds;
  GetWindowRect(FEdit, &bounds);
  HWND parent = GetParent(FEdit);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
  const int arrows = metrics.Scale(kArrowsWidth);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  FUpDown =
      Created(CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, 0, 0, 0,
                              0, parent, GetMenu(FEdit), GetModuleHandleW(nullptr), nullptr),
              UPDOWN_CLASSW);
  SendMessageW(FUpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(FEdit), 0);
  SendMessageW(FUpDown, UDM_SETRANGE32, kUpDownMiddle - 1, kUpDownMiddle + 1);
  SendMessageW(FUpDown, UDM_SETPOS32, 0, kUpDownMiddle);
  // Placed once the buddy is set, which may move them: the field and its arrows share the box's
  // bounds, the arrows right after the field in the keyboard's order of the controls.
  SetWindowPos(FEdit, nullptr, 0, 0, width - arrows, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(FUpDown, FEdit, bounds.left + width - arrows, bounds.top, arrows, height,
               SWP_NOACTIVATE);
  SetValue(0);
}

std::string TWinSpinEdit::Text() const {
  return TextOf(FEdit);
}

void TWinSpinEdit::SetText(const std::string& text) {
  SetTextOf(FEdit, text);
}

LRESULT TWinSpinEdit::Step(int delta) {
  if (CanStepBy(delta)) {
    StepBy(delta);
    SendMessageW(FEdit, EM_SETSEL, 0, -1);
  }
  return 1;
}

}  // namespace tolvane
