// The dialog layer on Qt.
#include "QtDialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <algorithm>

namespace tolvane {

namespace {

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

}  // namespace

TMessageResult TQtDialogs::MessageBox(QWidget* parent, const QString& caption, const QString& text,
                                      TMessageIcon icon, TMessageButtons buttons) {
  const QMessageBox::StandardButtons qtButtons =
      buttons == TMessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                           : QMessageBox::StandardButtons(QMessageBox::Ok);
  QMessageBox box(ToQtIcon(icon), caption, text, qtButtons, parent);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Ok ? TMessageResult::Ok : TMessageResult::Cancel;
}

bool TQtDialogs::ChooseFile(QWidget* parent, const TFileRequest& request, TFileChoice& choice) {
  QFileDialog dialog(parent);
  const bool save = request.Kind == TFileDialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(request.NameFilters);
  if (request.SelectedFilter >= 0 && request.SelectedFilter < request.NameFilters.size()) {
    dialog.selectNameFilter(request.NameFilters[request.SelectedFilter]);
  }
  dialog.setDefaultSuffix(request.DefaultSuffix);
  if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  choice.FileName = dialog.selectedFiles().constFirst();
  choice.SelectedFilter =
      std::max(0, static_cast<int>(request.NameFilters.indexOf(dialog.selectedNameFilter())));
  return true;
}

int TQtDialogs::ShowModal(QDialog& dialog) {
  return dialog.exec();
}

}  // namespace tolvane
