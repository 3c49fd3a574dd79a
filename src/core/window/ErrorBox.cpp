// The common error box.
#include "window/ErrorBox.h"

#include "base/ProgramTexts.h"

namespace tolvane {

// The caption is always kApplicationTitle and the box has a single OK button, so its answer is not
// read.
void ShowErrorBox(IDialogs& dialogs, IWindowView* parent, const std::string& message) {
  dialogs.MessageBox(parent, kApplicationTitle, ErrorBoxText(message), TMessageIcon::Error,
                     TMessageButtons::Ok);
}

}  // namespace tolvane
