// The "Add Range" dialog's design.
#include "window/AddRangeFormDesign.h"

#include <array>
#include <string>

#include "window/AddRangeForm.h"
#include "window/QuenzDesign.h"

namespace tolvane {

namespace {

// LayerButtonName indexes this array by the TLayerKind value cast to size_t, so the names follow
// the enum's order and there must be one for each of the kLayerCount layers.
constexpr std::array<const char*, kLayerCount> kLayerButtons = {
    "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5"};

// The rows come out in tab order: the "Layer" group box, its radio buttons, then the fixed rows
// below, ending with OK and Cancel.
std::vector<TControlDesign<TAddRangeForm>> MakeAddRangeFormControls() {
  using C = TControlDesign<TAddRangeForm>;
  std::vector<C> controls = {
      C{"GroupBox1", TControlKind::GroupBox, "", "Layer", {8, 8, 96, 144}, 0}};
  // One radio button per layer, in the order of the main window's rule editors.
  int top = 20;
  // Tab order counts from 0 within each parent; the radio buttons count inside GroupBox1.
  int tabOrder = 0;
  // Each button's top starts at 20 and steps by 23. The fifth button sits at 20 + 4 * 23 = 112,
  // inside the group box's height of 144.
  for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
    // Each button is named after its layer rather than its place in RuleEditorDesigns, so
    // LayerButtonName finds it whatever order the editors are listed in.
    controls.push_back(C{LayerButtonName(editor.Layer),
                         TControlKind::RadioButton,
                         "GroupBox1",
                         editor.Caption,
                         {12, top, 76, 17},
                         tabOrder++});
    top += 23;
  }
  // Labels take tab order -1, so they get no focus. GroupBox2, GroupBox3 and the two buttons
  // continue the client area's order from 1 after GroupBox1's 0.
  const std::vector<C> rest = {
      C{"GroupBox2", TControlKind::GroupBox, "", "Old numbers", {112, 8, 270, 52}, 1},
      C{"Label1", TControlKind::Label, "GroupBox2", "First:", {10, 24, 28, 13}, -1},
      C{kFirstNumberBox, TControlKind::SpinEdit, "GroupBox2", "", {40, 20, 80, 22}, 0},
      C{"Label2", TControlKind::Label, "GroupBox2", "Last:", {134, 24, 26, 13}, -1},
      C{kLastNumberBox, TControlKind::SpinEdit, "GroupBox2", "", {162, 20, 80, 22}, 1},
      C{"GroupBox3", TControlKind::GroupBox, "", "New numbers", {112, 66, 270, 86}, 2},
      C{kShiftButton,
        TControlKind::RadioButton,
        "GroupBox3",
        "Shift: first->new, first+1->new+1, ...",
        {10, 18, 254, 17},
        0},
      C{kAllToOneButton,
        TControlKind::RadioButton,
        "GroupBox3",
        "All to one: every old number->new",
        {10, 37, 254, 17},
        1},
      C{"Label3", TControlKind::Label, "GroupBox3", "New:", {10, 61, 28, 13}, -1},
      C{kNewNumberBox, TControlKind::SpinEdit, "GroupBox3", "", {40, 57, 80, 22}, 2},
      C{"OkBtn", TControlKind::Button, "", "OK", {226, 160, 75, 25}, 3, &TAddRangeForm::OkBtnClick},
      C{"CancelBtn",
        TControlKind::Button,
        "",
        "Cancel",
        {307, 160, 75, 25},
        4,
        &TAddRangeForm::CancelBtnClick},
  };
  // The fixed rows go after the layer buttons, which keeps the whole list in tab order.
  controls.insert(controls.end(), rest.begin(), rest.end());
  return controls;
}

}  // namespace

// Dialog border, name, caption and a 390 x 193 client area. The OK and Cancel buttons end at top
// 160 + 25 = 185, inside that height.
const TFormDesign kAddRangeForm = {"AddRangeForm", "Add Range", TBorderStyle::Dialog, 390, 193};

// These names must equal the Name fields of the rows above, because the view finds its controls by
// design name.
const char* const kFirstNumberBox = "SpinEdit1";
const char* const kLastNumberBox = "SpinEdit2";
const char* const kNewNumberBox = "SpinEdit3";
const char* const kShiftButton = "RadioButton6";
const char* const kAllToOneButton = "RadioButton7";

// Nothing checks the range here: layer must be one of the kLayerCount kinds, or the array read
// goes out of bounds.
const char* LayerButtonName(TLayerKind layer) {
  return kLayerButtons[static_cast<std::size_t>(layer)];
}

const std::vector<TControlDesign<TAddRangeForm>>& AddRangeFormControls() {
  // The rows are built once, on the first call; later calls return the same vector, which lives
  // until the program ends.
  static const std::vector<TControlDesign<TAddRangeForm>> kControls = MakeAddRangeFormControls();
  return kControls;
}

}  // namespace tolvane
