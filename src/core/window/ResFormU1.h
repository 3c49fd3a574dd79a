// TResultForm: the results dialog's behaviour, written once for every toolkit against the
// dialog's view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/LineSpool.h"
#include "run/DetailedLog.h"
#include "run/ResultForm.h"
#include "window/FileDialog.h"

namespace tolvane {

class IQuenzView;
class IResultFormView;

// The results dialog: shows the summary log of one run in Memo1 and holds the run's detailed
// log, which "Save Detailed" writes to a file. One dialog per run, created by the run through
// the main window and destroyed at its end; it owns its DetailedLog and its view.
class TResultForm : public IResultForm {
 public:
  // Creates the dialog's view through owner (hidden) and runs FormCreate. dialogs and owner
  // must outlive the dialog.
  TResultForm(IDialogs& dialogs, IQuenzView& owner);
  ~TResultForm() override;
  TResultForm(const TResultForm&) = delete;
  TResultForm& operator=(const TResultForm&) = delete;

  IResultFormView& View() const { return *FView; }

  // Runs a click handler inside the guard of the error box: a failure is shown and the dialog
  // stays open.
  void Fire(void (TResultForm::*handler)());

  // IResultForm
  TDetailedLog& DetailedLog() override { return *FDetailedLog; }
  void AppendSummary(const std::vector<std::string>& lines) override;
  void AppendSummary(std::vector<std::string>&& lines) override;
  std::vector<std::string> SummaryLines() const override { return FSummary; }
  TWindowRect Bounds() const override;
  void MoveTo(int left, int top) override;
  void ShowModal() override;

  // Makes "Save Detailed" save lines (the detailed logs of several maps) in place of
  // DetailedLog. lines must outlive the dialog.
  void SaveDetailedFrom(const TLineSpool& lines) { FDetailedLines = &lines; }

  // Event handlers.
  void FormCreate();
  // "Save Detailed": saves DetailedLog to a file the user chooses.
  void Button1Click();

 private:
  IDialogs& FDialogs;
  std::unique_ptr<IResultFormView> FView;
  TFileDialog FSaveDialog1;
  std::unique_ptr<TDetailedLog> FDetailedLog;
  const TLineSpool* FDetailedLines = nullptr;
  // The lines of Memo1 as they were put in; the memo is read-only, so they never differ.
  std::vector<std::string> FSummary;
};

}  // namespace tolvane
