// TFileDialog: a file dialog of a window.
#include "window/FileDialog.h"

namespace tolvane {

TFileDialog::TFileDialog(IDialogs& dialogs, const TFileDialogDesign& design) : FDialogs(dialogs) {
  FRequest.Kind = design.Kind;
  FRequest.Filter = design.Filter;
  FRequest.DefaultExt = design.DefaultExt;
  FRequest.Options = design.Options;
}

bool TFileDialog::Execute(IWindowView* parent) {
  FRequest.FileName = FChoice.FileName;
  FRequest.SelectedFilter = FChoice.SelectedFilter;
  TFileChoice choice;
  if (!FDialogs.ChooseFile(parent, FRequest, choice)) return false;
  if (choice.FileNames.empty()) choice.FileNames = {choice.FileName};
  FChoice = choice;
  return true;
}

}  // namespace tolvane
