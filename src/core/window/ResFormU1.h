// TResultForm: the results dialog's behaviour, written once for every toolkit against the
// dialog's view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/LineSpool.h"
#include "run/RunResult.h"
#include "window/FileDialog.h"
#include "window/WindowRect.h"

namespace tolvane {

class IQuenzView;
class IResultFormView;

// The results dialog: shows the summary log of one run in Memo1 and offers the run's detailed
// log, which "Save Detailed" writes to a file. One dialog per shown run, created by the main
// window once the run is over and destroyed before the run's logs are saved; it owns its view.
class TResultForm {
 public:
  // Creates the dialog's view through owner (hidden) and runs FormCreate. dialogs, owner and
  // results must outlive the dialog.
  TResultForm(IDialogs& dialogs, IQuenzView& owner, const TRunResult& results);
  ~TResultForm();
  TResultForm(const TResultForm&) = delete;
  TResultForm& operator=(const TResultForm&) = delete;

  IResultFormView& View() const { return *FView; }

  // Runs a click handler inside the guard of the error box: a failure is shown and the dialog
  // stays open.
  void Fire(void (TResultForm::*handler)());

  const TDetailedLog& DetailedLog() const { return FResults.DetailedLog; }
  // The lines of Memo1: the run's summary. The memo is read-only, so they never differ.
  const std::vector<std::string>& SummaryLines() const { return FResults.Summary; }
  TWindowRect Bounds() const;
  // Moves the dialog so that it is centred on owner (see CentreRect).
  void CentreOn(const TWindowRect& owner);
  // Shows the dialog modally; returns once the user has closed it.
  void ShowModal();

  // Makes "Save Detailed" save lines (the detailed logs of several maps) in place of
  // DetailedLog. lines must outlive the dialog.
  void SaveDetailedFrom(const TLineSpool& lines) { FDetailedLines = &lines; }

  // Event handlers.
  // Puts the run's summary in Memo1.
  void FormCreate();
  // "Save Detailed": saves DetailedLog to a file the user chooses.
  void Button1Click();

 private:
  IDialogs& FDialogs;
  const TRunResult& FResults;
  std::unique_ptr<IResultFormView> FView;
  TFileDialog FSaveDialog1;
  const TLineSpool* FDetailedLines = nullptr;
};

}  // namespace tolvane
