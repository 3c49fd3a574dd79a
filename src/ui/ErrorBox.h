// The common error box, and the one guard through which every event handler of the window runs:
// Qt does not let exceptions pass through its event loop, so a failure that leaves a handler is
// caught here and shown, and the program goes on with the next event.
#pragma once

#include <exception>
#include <string>

#include "Dialogs.h"
#include "app/CommandLine.h"

namespace tolvane {

// Shows message in the common error box: caption "Furcadia Tolvane", an error icon, one OK
// button, and "." appended when the message's last character's code is above that of ".".
void ShowErrorBox(IDialogs& dialogs, QWidget* parent, const std::string& message);

// Runs handler; a failure that leaves it is shown in the common error box over parent.
template <class THandler>
void RunGuarded(IDialogs& dialogs, QWidget* parent, THandler&& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    ShowErrorBox(dialogs, parent, FailureMessage(failure));
  }
}

}  // namespace tolvane
