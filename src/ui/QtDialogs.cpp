// TQtDialogs: the dialog layer on Qt.
#include "QtDialogs.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>

#include "window/AddRangeForm.h"
#include "window/AddRangeFormView.h"
#include "window/QuenzView.h"
#include "window/ReportForm.h"
#include "window/ResFormU1.h"
#include "window/ResultFormView.h"

namespace tolvane {

namespace {

// Error maps to Qt's Critical icon. A value that no case names gets no icon.
QMessageBox::Icon ToQtIcon(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Information:
      return QMessageBox::Information;
    case TMessageIcon::Question:
      return QMessageBox::Question;
    case TMessageIcon::Error:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Qt's file dialog with the check that a save dialog's folder exists: a name in a folder that
// does not exist is refused with a message, and the dialog stays open.
class TFolderCheckingFileDialog : public QFileDialog {
 public:
  // pathMustExist switches on the folder check in accept; without it the dialog accepts exactly as
  // QFileDialog does.
  TFolderCheckingFileDialog(QWidget* parent, bool pathMustExist)
      : QFileDialog(parent), FPathMustExist(pathMustExist) {}

  // This runs when the user accepts. Returning without calling the base accept leaves the dialog
  // open after the warning, so the user can correct the name.
  void accept() override {
    const QStringList files = selectedFiles();
    if (FPathMustExist && !files.isEmpty()) {
      const QFileInfo file(files.constFirst());
      // A selected folder passes. A file passes only if its folder exists: "/home/a/new/x.map" is
      // refused while "/home/a/new" is missing.
      if (!file.isDir() && !QFileInfo(file.absolutePath()).isDir()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The folder \"%1\" does not exist.\nCheck the name "
                                            "and try again.")
                                 .arg(QDir::toNativeSeparators(file.absolutePath())));
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  bool FPathMustExist;
};

}  // namespace

// dynamic_cast gives null both for a null view and for a view that is not a QWidget.
QWidget* TQtDialogs::WidgetOf(IWindowView* view) {
  return dynamic_cast<QWidget*>(view);
}

QWidget* TQtDialogs::BoxParentOf(IWindowView* view) {
  // A view that has not been shown yet gives no parent. The box then stands alone instead of being
  // placed over a hidden window.
  return view != nullptr && view->Placed() ? WidgetOf(view) : nullptr;
}

TMessageResult TQtDialogs::MessageBox(IWindowView* parent, const std::string& caption,
                                      const std::string& text, TMessageIcon icon,
                                      TMessageButtons buttons) {
  // The box gets Ok alone unless OkCancel is asked for.
  const QMessageBox::StandardButtons qtButtons =
      buttons == TMessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                           : QMessageBox::StandardButtons(QMessageBox::Ok);
  QMessageBox box(ToQtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                  qtButtons, BoxParentOf(parent));
  // Plain text, so that characters in a message that look like markup are shown as written.
  box.setTextFormat(Qt::PlainText);
  // Any result other than Ok, including Escape or the close button, is reported as Cancel.
  return box.exec() == QMessageBox::Ok ? TMessageResult::Ok : TMessageResult::Cancel;
}

std::unique_ptr<QFileDialog> TQtDialogs::CreateFileDialog(QWidget* parent,
                                                          const TFileRequest& request) {
  // Options is a set of bit flags. kPathMustExist switches on the folder check of
  // TFolderCheckingFileDialog.
  auto dialog =
      std::make_unique<TFolderCheckingFileDialog>(parent, (request.Options & kPathMustExist) != 0);
  // Qt's own dialog on every desktop, so that the folder check above always applies.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  const bool save = request.Kind == TFileDialogKind::Save;
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Multiple selection takes precedence over kFileMustExist. ExistingFiles already accepts only
  // files that exist.
  if (request.Options & kAllowMultiSelect) {
    dialog->setFileMode(QFileDialog::ExistingFiles);
  } else {
    dialog->setFileMode((request.Options & kFileMustExist) ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
  }
  // The question before replacing a file is asked only when kOverwritePrompt is set.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !(request.Options & kOverwritePrompt));
  const QStringList nameFilters = ToNameFilters(request.Filter);
  dialog->setNameFilters(nameFilters);
  // An index outside the list is ignored, leaving Qt's own choice of filter in place.
  if (request.SelectedFilter >= 0 && request.SelectedFilter < nameFilters.size()) {
    dialog->selectNameFilter(nameFilters[request.SelectedFilter]);
  }
  dialog->setDefaultSuffix(QString::fromStdString(request.DefaultExt));
  if (!request.FileName.empty()) dialog->selectFile(QString::fromStdString(request.FileName));
  return dialog;
}

bool TQtDialogs::ChooseFile(IWindowView* parent, const TFileRequest& request, TFileChoice& choice) {
  const std::unique_ptr<QFileDialog> dialog = CreateFileDialog(WidgetOf(parent), request);
  // Cancel, or an accept with no selected file, returns false and leaves choice untouched.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  choice.FileNames.clear();
  for (const QString& file : dialog->selectedFiles())
    choice.FileNames.push_back(file.toStdString());
  // FileName is the first selected file; in a single-select dialog it is the only one.
  choice.FileName = choice.FileNames.front();
  // indexOf gives -1 when the selected filter is not in the list, and max turns that into 0.
  choice.SelectedFilter =
      std::max(0, static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())));
  return true;
}

// Qt's own dialog again, limited to folders. An empty folder leaves the start folder to Qt.
std::unique_ptr<QFileDialog> TQtDialogs::CreateFolderDialog(QWidget* parent,
                                                            const std::string& folder) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  if (!folder.empty()) dialog->setDirectory(QString::fromStdString(folder));
  return dialog;
}

bool TQtDialogs::ChooseFolder(IWindowView* parent, std::string& folder) {
  const std::unique_ptr<QFileDialog> dialog = CreateFolderDialog(WidgetOf(parent), folder);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  // folder is both the starting point and, on accept, the result. On cancel it keeps its value.
  folder = dialog->selectedFiles().constFirst().toStdString();
  return true;
}

// Each ShowModal overload only forwards: the form's own view runs the modal loop.
void TQtDialogs::ShowModal(TResultForm& form) {
  form.View().RunModal();
}

void TQtDialogs::ShowModal(TReportForm& form) {
  form.View().RunModal();
}

void TQtDialogs::ShowModal(TAddRangeForm& form) {
  form.View().RunModal();
}

// This works as TFileDialog::ToNameFilters does, but it also checks the description for its own
// patterns. "Map|*.map;*.MAP" gives "Map (*.map *.MAP)", and "All Files|*.*" gives "All Files
// (*)".
QStringList TQtDialogs::ToNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList nameFilters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    // A description that already shows its patterns, as "DragonSpeak (*.ds)", keeps them once.
    const QString shown = QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
    // endsWith compares the patterns after they are joined with blanks, so the description must
    // show them in that same form to be kept as it is.
    nameFilters << (parts[i].endsWith(shown) ? parts[i] : parts[i] + QLatin1Char(' ') + shown);
  }
  return nameFilters;
}

}  // namespace tolvane
