// The design of the "Add Range" dialog of the workbench: the layer, the range of old numbers and
// where they go, with OK and Cancel.
#pragma once

#include <vector>

#include "run/RuleLists.h"
#include "window/ControlDesign.h"

namespace tolvane {

class TAddRangeForm;

// "Add Range": dialog border, client area 390 x 193.
extern const TFormDesign kAddRangeForm;

// The controls in tab order: GroupBox1 "Layer" with one radio button per layer (RadioButton1 to
// RadioButton5, captioned and ordered as the main window's rule editors); GroupBox2 "Old numbers"
// with the first (SpinEdit1) and the last (SpinEdit2); GroupBox3 "New numbers" with RadioButton6
// (a shift) and RadioButton7 (all to one) and the new number (SpinEdit3); OkBtn and CancelBtn.
const std::vector<TControlDesign<TAddRangeForm>>& AddRangeFormControls();

// The radio button that chooses layer.
const char* LayerButtonName(TLayerKind layer);

// The names of the dialog's number boxes and of the radio button of "all to one".
extern const char* const kFirstNumberBox;
extern const char* const kLastNumberBox;
extern const char* const kNewNumberBox;
extern const char* const kShiftButton;
extern const char* const kAllToOneButton;

}  // namespace tolvane
