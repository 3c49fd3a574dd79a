// The main window's design.
#include "window/QuenzDesign.h"

#include "base/ProgramTexts.h"
#include "window/Quenz.h"

namespace tolvane {

namespace {

// Top strip holding Button10. ScrollBox1 starts right below it, so the scroll box is 247 - 41 =
// 206 pixels high.
constexpr int kPanelHeight = 41;
// Each group's left edge steps by this width. Five groups sit at -1, 204, 409, 614 and 819, so the
// strip ends at 1024, past the 620-pixel window, and the scroll box has to scroll sideways.
constexpr int kGroupWidth = 205;
// Fits inside the scroll box's height of 206, so only horizontal scrolling is needed.
constexpr int kGroupHeight = 181;
// The first group starts one pixel left of the scrolling box's edge; the others touch it.
constexpr int kFirstGroupLeft = -1;

// Each filter is a list of description|pattern pairs, in the form the file dialogs take.
constexpr const char* kMapFilter = "Furcadia Map|*.map|All Files|*.*";
constexpr const char* kSettingsFilter = "Tolvane Project|*.qnz|All Files|*.*";
constexpr const char* kDragonSpeakFilter = "DragonSpeak (*.ds)|*.ds|All Files|*.*";
// Shared by every open dialog. Only the two map dialogs add kAllowMultiSelect on top of it.
constexpr unsigned kOpenOptions = kFileMustExist | kHideReadOnly | kEnableSizing;
// Shared by every save dialog: the user is asked before an existing file is replaced, and the
// folder must exist.
constexpr unsigned kSaveOptions = kOverwritePrompt | kPathMustExist | kHideReadOnly | kEnableSizing;

// The controls of one rule editor inside its group box, in tab order; the label takes no focus.
void AddRuleEditor(std::vector<TControlDesign<TQuenz>>& controls, const TRuleEditorDesign& editor,
                   int left) {
  using C = TControlDesign<TQuenz>;
  // Every row pushed below names this group as its parent. Because the group's own row is pushed
  // first, each control follows its parent in the table.
  const std::string box = editor.GroupBox;
  controls.push_back(C{box,
                       TControlKind::GroupBox,
                       "ScrollBox1",
                       editor.Caption,
                       {left, 0, kGroupWidth, kGroupHeight}});
  // Bounds here are relative to the group box, not to the scroll box.
  controls.push_back(C{editor.List, TControlKind::ListBox, box, "", {6, 20, 159, 123}});
  controls.push_back(
      C{editor.Add, TControlKind::Button, box, "Add", {167, 152, 32, 21}, editor.AddClick});
  controls.push_back(
      C{editor.Del, TControlKind::Button, box, "Del", {168, 20, 31, 25}, editor.DelClick});
  controls.push_back(
      C{editor.Clr, TControlKind::Button, box, "Clr", {168, 51, 31, 25}, editor.ClrClick});
  // Only the old-number box gets a change handler. Its click stays nullptr, and the new-number box
  // below gets neither.
  controls.push_back(C{editor.OldNumber,
                       TControlKind::SpinEdit,
                       box,
                       "",
                       {6, 152, 69, 22},
                       nullptr,
                       &TQuenz::SpinEdit1Change});
  // Sits between the two number boxes: the old one ends at 6 + 69 = 75 and the new one starts at
  // 97.
  controls.push_back(C{editor.Label, TControlKind::Label, box, "to", {81, 157, 10, 13}});
  controls.push_back(C{editor.NewNumber, TControlKind::SpinEdit, box, "", {97, 152, 68, 22}});
}

// Called only through QuenzControls, which keeps the result in a function-local static, so the
// table is built once.
std::vector<TControlDesign<TQuenz>> MakeQuenzControls() {
  using C = TControlDesign<TQuenz>;
  // The panel and the scroll box take the form's full client width, 620. The scroll box takes the
  // height left under the panel.
  const int width = kQuenzForm.ClientWidth;
  const int height = kQuenzForm.ClientHeight;
  // Panel1 comes before its child Button10, and ScrollBox1 comes before the groups added below, so
  // no row names a parent listed after it.
  std::vector<C> controls = {
      C{"Panel1", TControlKind::Panel, "", "", {0, 0, width, kPanelHeight}},
      C{"Button10",
        TControlKind::Button,
        "Panel1",
        "Process a Map",
        {246, 6, 99, 25},
        &TQuenz::Process1Click},
      C{"ScrollBox1",
        TControlKind::ScrollBox,
        "",
        "",
        {0, kPanelHeight, width, height - kPanelHeight}},
  };
  // Each pass places one group and moves left one group width to the right. After five passes left
  // is 1024.
  int left = kFirstGroupLeft;
  for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
    AddRuleEditor(controls, editor, left);
    left += kGroupWidth;
  }
  return controls;
}

}  // namespace

// Its client size also sizes Panel1 and ScrollBox1 in MakeQuenzControls.
const TFormDesign kQuenzForm = {"Quenz", kApplicationTitle, TBorderStyle::Single, 620, 247};

// Built on the first call and shared afterwards. The rows follow the strip's order, so their
// positions line up with the group boxes' left edges.
const std::array<TRuleEditorDesign, kLayerCount>& RuleEditorDesigns() {
  static const std::array<TRuleEditorDesign, kLayerCount> kEditors = {{
      {TLayerKind::Objects, "Objects", "GroupBox1", "ObjectList", "Button1", "Button2", "Button3",
       "SpinEdit1", "SpinEdit2", "Label1", &TQuenz::Button1Click, &TQuenz::Button2Click,
       &TQuenz::Button3Click},
      {TLayerKind::Floors, "Floors", "GroupBox2", "FloorList", "Button4", "Button5", "Button6",
       "SpinEdit3", "SpinEdit4", "Label2", &TQuenz::Button4Click, &TQuenz::Button5Click,
       &TQuenz::Button6Click},
      {TLayerKind::Walls, "Walls", "GroupBox3", "WallList", "Button7", "Button8", "Button9",
       "SpinEdit5", "SpinEdit6", "Label3", &TQuenz::Button7Click, &TQuenz::Button8Click,
       &TQuenz::Button9Click},
      {TLayerKind::Regions, "Regions", "GroupBox4", "RegionList", "Button11", "Button12",
       "Button13", "SpinEdit7", "SpinEdit8", "Label4", &TQuenz::Button11Click,
       &TQuenz::Button12Click, &TQuenz::Button13Click},
      {TLayerKind::Effects, "Effects", "GroupBox5", "EffectList", "Button14", "Button15",
       "Button16", "SpinEdit9", "SpinEdit10", "Label5", &TQuenz::Button14Click,
       &TQuenz::Button15Click, &TQuenz::Button16Click},
  }};
  return kEditors;
}

// Indexes the array by the enum's value. This relies on each TLayerKind's value being the position
// of its row in RuleEditorDesigns.
const TRuleEditorDesign& RuleEditorDesign(TLayerKind layer) {
  return RuleEditorDesigns()[static_cast<std::size_t>(layer)];
}

// The copy made on first use is returned by reference to every caller.
const std::vector<TControlDesign<TQuenz>>& QuenzControls() {
  static const std::vector<TControlDesign<TQuenz>> kControls = MakeQuenzControls();
  return kControls;
}

// A row whose menu name is empty is a top-level menu and has no handler. A "-" caption is a
// separator, also without a handler. Process1 uses the same handler as Button10.
const std::vector<TMenuItemDesign<TQuenz>>& QuenzMenu() {
  static const std::vector<TMenuItemDesign<TQuenz>> kMenu = {
      {"File1", "", "&File", nullptr},
      {"Process1", "File1", "Process...", &TQuenz::Process1Click},
      {"N2", "File1", "-", nullptr},
      {"LoadSettings1", "File1", "Load Settings...", &TQuenz::LoadSettings1Click},
      {"SaveSettings1", "File1", "Save Settings...", &TQuenz::SaveSettings1Click},
      {"N1", "File1", "-", nullptr},
      {"Exit1", "File1", "E&xit", &TQuenz::Exit1Click},
      {"Tools1", "", "&Tools", nullptr},
      {"MapInventory1", "Tools1", "Map Inventory...", &TQuenz::MapInventory1Click},
      {"CheckRules1", "Tools1", "Check Rules", &TQuenz::CheckRules1Click},
      {"DragonSpeak1", "Tools1", "DragonSpeak...", &TQuenz::DragonSpeak1Click},
      {"AddRange1", "Tools1", "Add Range...", &TQuenz::AddRange1Click},
      {"Help1", "", "Help", nullptr},
      {"CommandLine1", "Help1", "Command Line...", &TQuenz::CommandLine1Click},
      {"N3", "Help1", "-", nullptr},
      {"About1", "Help1", "About...", &TQuenz::About1Click},
  };
  return kMenu;
}

// The input-map and inventory dialogs both allow several files at once and default to the "map"
// extension.
const TFileDialogDesign kOpenDialog1 = {"OpenDialog1", TFileDialogKind::Open, kMapFilter, "map",
                                        kOpenOptions | kAllowMultiSelect};
const TFileDialogDesign kSaveDialog1 = {"SaveDialog1", TFileDialogKind::Save, kMapFilter, "map",
                                        kSaveOptions};
const TFileDialogDesign kOpenDialog2 = {"OpenDialog2", TFileDialogKind::Open, kSettingsFilter,
                                        "qnz", kOpenOptions};
const TFileDialogDesign kSaveDialog2 = {"SaveDialog2", TFileDialogKind::Save, kSettingsFilter,
                                        "qnz", kSaveOptions};
const TFileDialogDesign kOpenDialog3 = {"OpenDialog3", TFileDialogKind::Open, kMapFilter, "map",
                                        kOpenOptions | kAllowMultiSelect};
const TFileDialogDesign kOpenDialog4 = {"OpenDialog4", TFileDialogKind::Open, kDragonSpeakFilter,
                                        "ds", kOpenOptions};
const TFileDialogDesign kSaveDialog3 = {"SaveDialog3", TFileDialogKind::Save, kDragonSpeakFilter,
                                        "ds", kSaveOptions};

}  // namespace tolvane
