// The common error box, and the one guard through which every event handler of a window runs:
// a failure that leaves a handler is caught here and shown, and the program goes on with the
// next event.
#pragma once

#include <exception>
#include <string>

#include "base/ProgramTexts.h"
#include "window/Dialogs.h"

namespace tolvane {

// Shows message in the common error box over parent: caption "Furcadia Tolvane", an error icon,
// one OK button, and "." appended when the message's last character's code is above that of ".".
void ShowErrorBox(IDialogs& dialogs, IWindowView* parent, const std::string& message);

// Runs handler; a failure that leaves it is shown in the common error box over parent.
template <class THandler>
void RunGuarded(IDialogs& dialogs, IWindowView* parent, THandler&& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    ShowErrorBox(dialogs, parent, FailureMessage(failure));
  }
}

}  // namespace tolvane
