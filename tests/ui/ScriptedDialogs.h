// A scripted stand-in of the dialog layer for tests: answers with preset buttons and file names,
// records what the window showed, and never waits for a user.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "Dialogs.h"

namespace tolvane::testing {

// One message box as the window showed it.
struct TShownMessage {
  QString Caption;
  QString Text;
  TMessageIcon Icon;
  TMessageButtons Buttons;
};

// The dialog layer of the tests. Message boxes take the next preset answer (OK when none is
// left); file dialogs take the next preset file name, and cancel when the preset is empty or
// none is left; a modal show calls OnShowModal (by default it closes the dialog with Accepted at
// once).
class TScriptedDialogs : public IDialogs {
 public:
  TMessageResult MessageBox(QWidget* parent, const QString& caption, const QString& text,
                            TMessageIcon icon, TMessageButtons buttons) override;
  bool ChooseFile(QWidget* parent, const TFileRequest& request, TFileChoice& choice) override;
  int ShowModal(QDialog& dialog) override;

  // Answers, taken from the front.
  std::deque<TMessageResult> MessageAnswers;
  // File names, taken from the front; an empty name cancels.
  std::deque<QString> FileAnswers;
  std::function<int(QDialog&)> OnShowModal;

  // What was shown, in order.
  std::vector<TShownMessage> Messages;
  std::vector<TFileRequest> FileRequests;
  // The captions of the dialogs shown modally.
  std::vector<QString> ModalShows;
};

}  // namespace tolvane::testing
