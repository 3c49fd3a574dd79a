// The results dialog's design: the window, its three controls and its file dialog.
#pragma once

#include <array>

#include "window/ControlDesign.h"

namespace tolvane {

class TResultForm;

// The results dialog "ResultForm": caption "Tolvane Results", dialog border, client area
// 385 x 285.
extern const TFormDesign kResultFormDesign;

// Memo1, OkBtn ("Finish", closes the dialog with OK) and Button1 ("Save Detailed"), in tab order.
// Neither button is the dialog's default or cancel button.
const std::array<TControlDesign<TResultForm>, 3>& ResultFormControls();

// SaveDialog1: where "Save Detailed" writes the detailed log.
extern const TFileDialogDesign kResultSaveDialog1;

}  // namespace tolvane
