// The results dialog's design.
#include "window/ResultFormDesign.h"

#include "window/ResFormU1.h"

namespace tolvane {

// The report dialogs use the same 385 x 285 dialog shape as this one.
const TFormDesign kResultFormDesign = {"ResultForm", "Tolvane Results", TBorderStyle::Dialog, 385,
                                       285};

// "Save Detailed" spans 298 to 373, ending at the memo's right edge (6 + 367).
const std::array<TControlDesign<TResultForm>, 3>& ResultFormControls() {
  using C = TControlDesign<TResultForm>;
  static const std::array<C, 3> kControls = {{
      C{"Memo1", TControlKind::Memo, "", "", {6, 8, 367, 240}},
      C{"OkBtn", TControlKind::Button, "", "Finish", {154, 254, 75, 25}, nullptr, nullptr, true},
      C{"Button1",
        TControlKind::Button,
        "",
        "Save Detailed",
        {298, 254, 75, 25},
        &TResultForm::Button1Click},
  }};
  return kControls;
}

// This is the same file dialog design as the reports' SaveDialog1: text files first, with "txt"
// appended.
const TFileDialogDesign kResultSaveDialog1 = {
    "SaveDialog1", TFileDialogKind::Save, "Text File|*.txt|All Files|*.*", "txt",
    kOverwritePrompt | kPathMustExist | kHideReadOnly | kEnableSizing};

}  // namespace tolvane
