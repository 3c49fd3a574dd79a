// TReportForm: a report dialog of the workbench (the map inventory, the rule check), written once
// for every toolkit against the results dialog's view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "window/ControlDesign.h"
#include "window/FileDialog.h"

namespace tolvane {

class IQuenzView;
class IResultFormView;

// A report shown in a dialog shaped as the results dialog: the report's lines in Memo1, "Close",
// and "Save As Text..." that writes the lines to a text file as the logs are written. Created
// by a menu handler of the main window, centred on it, shown modally and destroyed.
class TReportForm {
 public:
  // Creates the dialog's view through owner (hidden) with design's name and caption, fills the
  // memo and centres the dialog on owner. dialogs and owner must outlive the dialog.
  TReportForm(IDialogs& dialogs, IQuenzView& owner, const TFormDesign& design,
              std::vector<std::string> lines);
  ~TReportForm();
  TReportForm(const TReportForm&) = delete;
  TReportForm& operator=(const TReportForm&) = delete;

  const TFormDesign& Design() const { return FDesign; }
  IResultFormView& View() const { return *FView; }
  const std::vector<std::string>& Lines() const { return FLines; }

  // Runs a click handler inside the guard of the error box: a failure is shown and the dialog
  // stays open.
  void Fire(void (TReportForm::*handler)());
  // Shows the dialog modally; returns once the user has closed it.
  void ShowModal();

  // "Save As Text...": writes the lines to a file the user chooses.
  void Button1Click();

 private:
  IDialogs& FDialogs;
  const TFormDesign& FDesign;
  std::vector<std::string> FLines;
  std::unique_ptr<IResultFormView> FView;
  TFileDialog FSaveDialog1;
};

}  // namespace tolvane
