// A scripted stand-in of the dialog layer for tests: answers with preset buttons and file names,
// records what the windows showed, and never waits for a user.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "window/Dialogs.h"

namespace tolvane::testing {

// One message box as a window showed it.
struct TShownMessage {
  IWindowView* Parent;
  std::string Caption;
  std::string Text;
  TMessageIcon Icon;
  TMessageButtons Buttons;
};

// The dialog layer of the tests. Message boxes take the next preset answer (OK when none is
// left); file dialogs take the next preset file name, and cancel when the preset is empty or
// none is left (for a dialog that takes several files, an answer holds their names each after a
// line feed); a modal show of the results calls OnShowModal (by default it returns at once, as
// if the user pressed "Finish").
class TScriptedDialogs : public IDialogs {
 public:
  TMessageResult MessageBox(IWindowView* parent, const std::string& caption,
                            const std::string& text, TMessageIcon icon,
                            TMessageButtons buttons) override;
  bool ChooseFile(IWindowView* parent, const TFileRequest& request, TFileChoice& choice) override;
  // Takes the next file answer as the folder.
  bool ChooseFolder(IWindowView* parent, std::string& folder) override;
  void ShowModal(TResultForm& form) override;
  void ShowModal(TReportForm& form) override;
  void ShowModal(TAddRangeForm& form) override;

  // Answers, taken from the front.
  std::deque<TMessageResult> MessageAnswers;
  // File names, taken from the front; an empty name cancels. Names joined by line feeds are
  // several files chosen at once.
  std::deque<std::string> FileAnswers;
  std::function<void(TResultForm&)> OnShowModal;
  // Called for a report dialog shown modally (by default it returns at once, as if the user
  // pressed "Close").
  std::function<void(TReportForm&)> OnShowReport;
  // Called for the "Add Range" dialog shown modally (by default it returns at once, as if the
  // user closed it with the close button).
  std::function<void(TAddRangeForm&)> OnShowAddRange;

  // What was shown, in order.
  std::vector<TShownMessage> Messages;
  std::vector<TFileRequest> FileRequests;
  // The folder each folder dialog offered.
  std::vector<std::string> FolderRequests;
  // The results dialogs shown modally (each is gone once its run ends: count them, do not use).
  std::vector<TResultForm*> ModalShows;
  // The captions and memo lines of the report dialogs shown.
  std::vector<std::pair<std::string, std::vector<std::string>>> Reports;
  // How many times the "Add Range" dialog was shown.
  int AddRangeShows = 0;
};

}  // namespace tolvane::testing
