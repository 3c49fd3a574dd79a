// The common error box.
#include "ErrorBox.h"

#include "app/CommandLine.h"

namespace tolvane {

// The box's answer is ignored: with a single OK button, pressing it and closing the box end alike.
void ShowErrorBox(IDialogs& dialogs, QWidget* parent, const std::string& message) {
  dialogs.MessageBox(parent, QString::fromUtf8(kApplicationTitle),
                     QString::fromStdString(ErrorBoxText(message)), TMessageIcon::Error,
                     TMessageButtons::Ok);
}

}  // namespace tolvane
