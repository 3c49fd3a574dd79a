// The report dialogs' design.
#include "window/ReportFormDesign.h"

#include "window/ReportForm.h"

namespace tolvane {

// The three report designs differ only in name and caption; all share the results dialog's 385 x
// 285 dialog shape.
const TFormDesign kMapInventoryForm = {"MapInventoryForm", "Map Inventory", TBorderStyle::Dialog,
                                       385, 285};
const TFormDesign kRuleCheckForm = {"RuleCheckForm", "Rule Check", TBorderStyle::Dialog, 385, 285};
const TFormDesign kDragonSpeakForm = {"DragonSpeakForm", "DragonSpeak", TBorderStyle::Dialog, 385,
                                      285};

// The buttons share a row at y 254 below the memo. The action button takes 6 to 131, "Close" 154
// to 229, and "Save As Text..." 283 to 373, so it ends at the memo's right edge (6 + 367 = 373).
const std::array<TControlDesign<TReportForm>, 4>& ReportFormControls() {
  using C = TControlDesign<TReportForm>;
  // The function-local static is built on the first call; later calls return the same array.
  static const std::array<C, 4> kControls = {{
      C{"Memo1", TControlKind::Memo, "", "", {6, 8, 367, 240}},
      C{kReportActionButton,
        TControlKind::Button,
        "",
        "Save Renumbered...",
        {6, 254, 125, 25},
        &TReportForm::Button2Click},
      C{"OkBtn", TControlKind::Button, "", "Close", {154, 254, 75, 25}, nullptr, nullptr, true},
      C{"Button1",
        TControlKind::Button,
        "",
        "Save As Text...",
        {283, 254, 90, 25},
        &TReportForm::Button1Click},
  }};
  return kControls;
}

// The filter offers text files or all files, and "txt" is the default extension. The flags match
// the results dialog's save dialog.
const TFileDialogDesign kReportSaveDialog1 = {
    "SaveDialog1", TFileDialogKind::Save, "Text File|*.txt|All Files|*.*", "txt",
    kOverwritePrompt | kPathMustExist | kHideReadOnly | kEnableSizing};

}  // namespace tolvane
