// A scripted stand-in of the dialog layer for tests.
#include "testing/ScriptedDialogs.h"

#include <algorithm>

#include "window/ReportForm.h"

namespace tolvane::testing {

// Every message box is recorded before it is answered. The answer is the next preset one, or OK
// once the queue is empty, so a test that presets nothing sees every box accepted.
TMessageResult TScriptedDialogs::MessageBox(IWindowView* parent, const std::string& caption,
                                            const std::string& text, TMessageIcon icon,
                                            TMessageButtons buttons) {
  Messages.push_back({parent, caption, text, icon, buttons});
  if (MessageAnswers.empty()) return TMessageResult::Ok;
  const TMessageResult answer = MessageAnswers.front();
  MessageAnswers.pop_front();
  return answer;
}

bool TScriptedDialogs::ChooseFile(IWindowView*, const TFileRequest& request, TFileChoice& choice) {
  FileRequests.push_back(request);
  if (FileAnswers.empty()) return false;
  const std::string answer = FileAnswers.front();
  FileAnswers.pop_front();
  if (answer.empty()) return false;
  choice.FileNames.clear();
  // Splits the answer at each line feed. The condition `start <= size` keeps the last piece even
  // when it is empty. For "a\nb", `find` gives 1, so "a" is pushed and start becomes 2; then
  // `find` misses, `end` is clamped to 3, "b" is pushed and start becomes 4, which ends the loop.
  // A trailing line feed adds an empty name.
  for (std::size_t start = 0; start <= answer.size();) {
    const std::size_t end = std::min(answer.find('\n', start), answer.size());
    choice.FileNames.push_back(answer.substr(start, end - start));
    start = end + 1;
  }
  // The answer is not empty and the loop runs at least once, so FileNames has a first element
  // here.
  choice.FileName = choice.FileNames.front();
  choice.SelectedFilter = request.SelectedFilter;
  return true;
}

bool TScriptedDialogs::ChooseFolder(IWindowView*, std::string& folder) {
  FolderRequests.push_back(folder);
  // Folder dialogs take their answers from the same FileAnswers queue as file dialogs, so a test
  // presets both kinds in the order the dialogs will open.
  if (FileAnswers.empty()) return false;
  const std::string answer = FileAnswers.front();
  FileAnswers.pop_front();
  if (answer.empty()) return false;
  folder = answer;
  return true;
}

// The pointer is stored only to be counted: the form is destroyed when its run ends.
void TScriptedDialogs::ShowModal(TResultForm& form) {
  ModalShows.push_back(&form);
  if (OnShowModal) OnShowModal(form);
}

void TScriptedDialogs::ShowModal(TReportForm& form) {
  // The caption and memo lines are stored as they are when the dialog is shown, before the hook
  // runs.
  Reports.emplace_back(form.Design().Caption, form.Lines());
  if (OnShowReport) OnShowReport(form);
}

void TScriptedDialogs::ShowModal(TAddRangeForm& form) {
  ++AddRangeShows;
  if (OnShowAddRange) OnShowAddRange(form);
}

}  // namespace tolvane::testing
