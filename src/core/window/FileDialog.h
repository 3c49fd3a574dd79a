// TFileDialog: a file dialog of a window, with its fixed settings and the choice it remembers.
#pragma once

#include <string>
#include <vector>

#include "window/ControlDesign.h"
#include "window/Dialogs.h"

namespace tolvane {

// The request a file dialog of design makes at its first show: its kind, filter (the first file
// type selected), default extension and options, and no file name.
TFileRequest FileRequestOf(const TFileDialogDesign& design);

// One of a window's file dialogs. Lives as long as its window; each show offers again the file
// name and file type chosen last time.
class TFileDialog {
 public:
  // dialogs must outlive the dialog.
  TFileDialog(IDialogs& dialogs, const TFileDialogDesign& design);

  // Shows the dialog over parent. Returns false when the user cancels.
  bool Execute(IWindowView* parent);
  // The file name chosen last, or empty.
  const std::string& FileName() const { return FChoice.FileName; }
  // Every file chosen last (several where the dialog takes them), or none.
  const std::vector<std::string>& FileNames() const { return FChoice.FileNames; }

 private:
  IDialogs& FDialogs;
  TFileRequest FRequest;
  TFileChoice FChoice;
};

}  // namespace tolvane
