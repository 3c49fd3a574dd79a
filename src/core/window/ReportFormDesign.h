// The design of the workbench's report dialogs ("Map Inventory", "Rule Check", "DragonSpeak"):
// shaped as the results dialog is, a memo of the report with a button to close it, one to save it
// as text, and, where the report offers it, one that writes what the report is about anew.
#pragma once

#include <array>

#include "window/ControlDesign.h"

namespace tolvane {

class TReportForm;

// The report dialogs: dialog border, client area 385 x 285, as the results dialog.
extern const TFormDesign kMapInventoryForm;
extern const TFormDesign kRuleCheckForm;
extern const TFormDesign kDragonSpeakForm;

// The button of a report's own action (the DragonSpeak report's "Save Renumbered..."): built only
// where the report offers one (see TReportForm::Controls).
inline constexpr const char* kReportActionButton = "Button2";

// Memo1 (the report), Button2 (the report's action, on the left), OkBtn ("Close", closes the
// dialog with OK) and Button1 ("Save As Text..."), in tab order.
const std::array<TControlDesign<TReportForm>, 4>& ReportFormControls();

// SaveDialog1: where "Save As Text..." writes the report.
extern const TFileDialogDesign kReportSaveDialog1;

}  // namespace tolvane
