// A file dialog of a window: its fixed settings and the choice it remembers between shows.
#pragma once

#include <QString>
#include <QStringList>

#include "Dialogs.h"

namespace tolvane {

// One of a window's file dialogs. Lives as long as its window; each show offers again the file
// name and file type chosen last time.
class TFileDialog {
 public:
  // filter is a sequence of description and pattern pairs separated by "|", such as
  // "Furcadia Map|*.map|All Files|*.*"; defaultExt has no dot.
  TFileDialog(IDialogs& dialogs, TFileDialogKind kind, const char* filter,
              const QString& defaultExt);

  // Shows the dialog. Returns false when the user cancels.
  bool Execute(QWidget* parent);
  // The file name chosen last, or empty.
  const QString& FileName() const { return FChoice.FileName; }

  // Qt's name filters for a "description|pattern|..." filter. Patterns separated by ";" become
  // separated by blanks, and "*.*" (every file, where it comes from) becomes "*".
  static QStringList ToNameFilters(const QString& filter);

 private:
  IDialogs& FDialogs;
  TFileRequest FRequest;
  TFileChoice FChoice;
};

}  // namespace tolvane
