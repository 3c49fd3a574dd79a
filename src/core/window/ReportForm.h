// TReportForm: a report dialog of the workbench (the map inventory, the rule check, a DragonSpeak
// script's report), written once for every toolkit against the results dialog's view.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/ControlDesign.h"
#include "window/FileDialog.h"

namespace tolvane {

class IQuenzView;
class IResultFormView;
class TReportForm;

// What a report's own button does (the DragonSpeak report's "Save Renumbered..."), run with the
// dialog, whose lines it may replace and over whose view it shows its own dialogs. Returns
// whether it was done; false where the user cancelled.
using TReportAction = std::function<bool(TReportForm& form)>;

// A report shown in a dialog shaped as the results dialog: the report's lines in Memo1, "Close",
// "Save As Text..." that writes the lines to a text file as the logs are written, and where the
// report offers an action, its button. Created by a menu handler of the main window, centred on
// it, shown modally and destroyed.
class TReportForm {
 public:
  // Creates the dialog's view through owner (hidden) with design's name and caption, fills the
  // memo and centres the dialog on owner. An empty action leaves its button out. dialogs and
  // owner must outlive the dialog, and so must what action uses.
  TReportForm(IDialogs& dialogs, IQuenzView& owner, const TFormDesign& design,
              std::vector<std::string> lines, TReportAction action = {});
  ~TReportForm();
  TReportForm(const TReportForm&) = delete;
  TReportForm& operator=(const TReportForm&) = delete;

  const TFormDesign& Design() const { return FDesign; }
  IResultFormView& View() const { return *FView; }
  const std::vector<std::string>& Lines() const { return FLines; }
  // The rows of ReportFormControls this dialog is built from: the action's button only where the
  // report offers one.
  const std::vector<TControlDesign<TReportForm>>& Controls() const { return FControls; }
  // Replaces the lines, in the memo too.
  void SetLines(std::vector<std::string> lines);

  // Runs a click handler inside the guard of the error box: a failure is shown and the dialog
  // stays open.
  void Fire(void (TReportForm::*handler)());
  // Shows the dialog modally; returns once the user has closed it.
  void ShowModal();

  // "Save As Text...": writes the lines to a file the user chooses.
  void Button1Click();
  // The report's action. Done once: its button is then disabled, so that a script written over
  // itself is never renumbered twice. A failure leaves the button as it was.
  void Button2Click();

 private:
  IDialogs& FDialogs;
  const TFormDesign& FDesign;
  std::vector<std::string> FLines;
  TReportAction FAction;
  std::vector<TControlDesign<TReportForm>> FControls;
  std::unique_ptr<IResultFormView> FView;
  TFileDialog FSaveDialog1;
};

}  // namespace tolvane
