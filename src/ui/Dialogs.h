// The dialog layer: every message box, file dialog and modal show of the window goes through
// IDialogs, so the Qt implementation can be replaced by a scripted one in tests.
#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace tolvane {

enum class TMessageIcon { Information, Question, Error };
enum class TMessageButtons { Ok, OkCancel };
// The answer to a message box; closing the box counts as Cancel.
enum class TMessageResult { Ok, Cancel };

enum class TFileDialogKind { Open, Save };

// What a file dialog is asked to show. An open dialog takes only a file that exists; a save
// dialog asks before it replaces a file, and its folder must exist.
struct TFileRequest {
  TFileDialogKind Kind = TFileDialogKind::Open;
  // The file types in Qt's form, such as "Furcadia Map (*.map)".
  QStringList NameFilters;
  // Index into NameFilters of the type offered first.
  int SelectedFilter = 0;
  // The file name offered first (the last one chosen), or empty.
  QString FileName;
  // Added to a typed name that has no extension, without the dot.
  QString DefaultSuffix;
};

// The user's choice in a file dialog.
struct TFileChoice {
  QString FileName;
  int SelectedFilter = 0;
};

// Message boxes, file dialogs and modal shows. Every call blocks until the user answers.
class IDialogs {
 public:
  virtual ~IDialogs() = default;
  virtual TMessageResult MessageBox(QWidget* parent, const QString& caption, const QString& text,
                                    TMessageIcon icon, TMessageButtons buttons) = 0;
  // Returns false when the user cancels; choice is then left alone.
  virtual bool ChooseFile(QWidget* parent, const TFileRequest& request, TFileChoice& choice) = 0;
  // Shows dialog modally and returns its result code once it is closed.
  virtual int ShowModal(QDialog& dialog) = 0;
};

}  // namespace tolvane
