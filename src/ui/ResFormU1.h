// TResultForm: the results dialog of a processing run.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "FileDialog.h"
#include "run/DetailedLog.h"
#include "run/ResultForm.h"

class QPlainTextEdit;
class QPushButton;

namespace tolvane {

// The results dialog: shows the summary log of one run in Memo1 and holds the run's detailed
// log, which "Save Detailed" writes to a file. One dialog per run, created by the run with the
// main window as parent and destroyed at its end; it owns its DetailedLog.
class TResultForm : public QDialog, public IResultForm {
 public:
  // dialogs answers the save dialog, shows the error box and the dialog's modal show.
  TResultForm(IDialogs& dialogs, QWidget* parent);

  // IResultForm
  TDetailedLog& DetailedLog() override { return *FDetailedLog; }
  void AppendSummary(const std::vector<std::string>& lines) override;
  std::vector<std::string> SummaryLines() const override;
  TWindowRect Bounds() const override;
  void MoveTo(int left, int top) override;
  void ShowModal() override;

  // "Save Detailed": saves DetailedLog to a file the user chooses. A failure is shown in the
  // common error box and the dialog stays open.
  void Button1Click();

  QPlainTextEdit* Memo1;
  QPushButton* OkBtn;
  QPushButton* Button1;

 protected:
  // Escape does not close the dialog: it has no cancel button.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  QPushButton* CreateButton(const char* name, const char* caption, int left);

  IDialogs& FDialogs;
  TFileDialog FSaveDialog1;
  std::unique_ptr<TDetailedLog> FDetailedLog;
  // The lines of Memo1 as they were put in; the memo is read-only, so they never differ.
  std::vector<std::string> FSummary;
};

}  // namespace tolvane
