// The main window's design: the window, every control with its place and handler, the menu bar,
// its file dialogs and the fixed texts of its boxes.
#pragma once

#include <array>
#include <vector>

#include "run/RuleLists.h"
#include "window/ControlDesign.h"

namespace tolvane {

class TQuenz;

// The main window "Quenz": caption "Furcadia Tolvane", single fixed border, client area 620 x 247.
extern const TFormDesign kQuenzForm;

// One rule editor: its layer, its group box's caption, the names of its controls and the click
// handlers of its three buttons.
struct TRuleEditorDesign {
  TLayerKind Layer;
  const char* Caption;
  const char* GroupBox;
  const char* List;
  const char* Add;
  const char* Del;
  const char* Clr;
  const char* OldNumber;
  const char* NewNumber;
  const char* Label;
  void (TQuenz::*AddClick)();
  void (TQuenz::*DelClick)();
  void (TQuenz::*ClrClick)();
};

// The five rule editors, in the order of the strip (objects, floors, walls, regions, effects).
const std::array<TRuleEditorDesign, kLayerCount>& RuleEditorDesigns();
const TRuleEditorDesign& RuleEditorDesign(TLayerKind layer);

// Every control of the window, each after its parent, the controls of one parent in tab order:
// Panel1 with Button10, ScrollBox1, and in it the five group boxes with their editors.
const std::vector<TControlDesign<TQuenz>>& QuenzControls();

// The menu bar MainMenu1: "&File", "&Tools" (the workbench) and "Help" with their items.
const std::vector<TMenuItemDesign<TQuenz>>& QuenzMenu();

// The file dialogs.
extern const TFileDialogDesign kOpenDialog1;  // the input map
extern const TFileDialogDesign kSaveDialog1;  // the output map
extern const TFileDialogDesign kOpenDialog2;  // a settings file to load
extern const TFileDialogDesign kSaveDialog2;  // a settings file to save
extern const TFileDialogDesign kOpenDialog3;  // the maps of an inventory (several at once)
extern const TFileDialogDesign kOpenDialog4;  // a DragonSpeak script to report on
extern const TFileDialogDesign kSaveDialog3;  // where the renumbered script goes

// Fixed texts of the boxes.
inline constexpr const char* kQueryCaption = "Query";
inline constexpr const char* kClearQuestion = "Are you sure you want to clear the list?";
inline constexpr const char* kAboutCaption = "About";
inline constexpr const char* kAboutText = "Furcadia Tolvane\nVersion 1.20";
// Tools > "DragonSpeak..." on a script in which the rules find nothing.
inline constexpr const char* kScriptNothingToReport =
    "Under these rules the script holds nothing to report.";

}  // namespace tolvane
