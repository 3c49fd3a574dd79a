// A scripted stand-in of the dialog layer for tests.
#include "ScriptedDialogs.h"

#include <QDialog>

namespace tolvane::testing {

// Each box is recorded before it is answered; with no preset answers left it returns Ok, so a test
// that sets none sees every box confirmed.
TMessageResult TScriptedDialogs::MessageBox(QWidget*, const QString& caption, const QString& text,
                                            TMessageIcon icon, TMessageButtons buttons) {
  Messages.push_back({caption, text, icon, buttons});
  if (MessageAnswers.empty()) return TMessageResult::Ok;
  const TMessageResult answer = MessageAnswers.front();
  MessageAnswers.pop_front();
  return answer;
}

bool TScriptedDialogs::ChooseFile(QWidget*, const TFileRequest& request, TFileChoice& choice) {
  FileRequests.push_back(request);
  if (FileAnswers.empty()) return false;
  const QString answer = FileAnswers.front();
  FileAnswers.pop_front();
  // An empty preset still uses up its place in the queue, so the next call takes the following
  // name.
  if (answer.isEmpty()) return false;
  choice.FileName = answer;
  choice.SelectedFilter = request.SelectedFilter;
  return true;
}

// The caption is recorded before OnShowModal runs, whose return value is passed on unchanged.
int TScriptedDialogs::ShowModal(QDialog& dialog) {
  ModalShows.push_back(dialog.windowTitle());
  if (OnShowModal) return OnShowModal(dialog);
  dialog.accept();
  return QDialog::Accepted;
}

}  // namespace tolvane::testing
