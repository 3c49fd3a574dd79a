// TFileDialog: a file dialog of a window.
#include "window/FileDialog.h"

namespace tolvane {

// SelectedFilter stays 0 and FileName stays empty, so the first show offers the first file type
// and no name.
TFileRequest FileRequestOf(const TFileDialogDesign& design) {
  TFileRequest request;
  request.Kind = design.Kind;
  request.Filter = design.Filter;
  request.DefaultExt = design.DefaultExt;
  request.Options = design.Options;
  return request;
}

TFileDialog::TFileDialog(IDialogs& dialogs, const TFileDialogDesign& design)
    : FDialogs(dialogs), FRequest(FileRequestOf(design)) {}

bool TFileDialog::Execute(IWindowView* parent) {
  // Each show offers again the name and file type chosen last. A cancelled show leaves FChoice,
  // and so the next offer, unchanged.
  FRequest.FileName = FChoice.FileName;
  FRequest.SelectedFilter = FChoice.SelectedFilter;
  TFileChoice choice;
  if (!FDialogs.ChooseFile(parent, FRequest, choice)) return false;
  // A choice that fills only FileName gets it as the one entry of FileNames, so after a true
  // return FileNames() is never empty.
  if (choice.FileNames.empty()) choice.FileNames = {choice.FileName};
  FChoice = choice;
  return true;
}

}  // namespace tolvane
