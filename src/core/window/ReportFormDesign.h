// The design of the workbench's report dialogs ("Map Inventory", "Rule Check"): shaped as the
// results dialog is, a memo of the report with a button to close it and one to save it as text.
#pragma once

#include <array>

#include "window/ControlDesign.h"

namespace tolvane {

class TReportForm;

// The two report dialogs: dialog border, client area 385 x 285, as the results dialog.
extern const TFormDesign kMapInventoryForm;
extern const TFormDesign kRuleCheckForm;

// Memo1 (the report), OkBtn ("Close", closes the dialog with OK) and Button1 ("Save As Text..."),
// in tab order.
const std::array<TControlDesign<TReportForm>, 3>& ReportFormControls();

// SaveDialog1: where "Save As Text..." writes the report.
extern const TFileDialogDesign kReportSaveDialog1;

}  // namespace tolvane
