// TQtDialogs: the dialog layer on Qt.
#include "QtDialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <algorithm>

#include "window/QuenzView.h"
#include "window/ResFormU1.h"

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

QWidget* TQtDialogs::WidgetOf(IWindowView* view) {
  return dynamic_cast<QWidget*>(view);
}

TMessageResult TQtDialogs::MessageBox(IWindowView* parent, const std::string& caption,
                                      const std::string& text, TMessageIcon icon,
                                      TMessageButtons buttons) {
  const QMessageBox::StandardButtons qtButtons =
      buttons == TMessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                           : QMessageBox::StandardButtons(QMessageBox::Ok);
  QMessageBox box(ToQtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                  qtButtons, WidgetOf(parent));
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Ok ? TMessageResult::Ok : TMessageResult::Cancel;
}

bool TQtDialogs::ChooseFile(IWindowView* parent, const TFileRequest& request, TFileChoice& choice) {
  QFileDialog dialog(WidgetOf(parent));
  const bool save = request.Kind == TFileDialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode((request.Options & kFileMustExist) ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.Options & kOverwritePrompt));
  const QStringList nameFilters = ToNameFilters(request.Filter);
  dialog.setNameFilters(nameFilters);
  if (request.SelectedFilter >= 0 && request.SelectedFilter < nameFilters.size()) {
    dialog.selectNameFilter(nameFilters[request.SelectedFilter]);
  }
  dialog.setDefaultSuffix(QString::fromStdString(request.DefaultExt));
  if (!request.FileName.empty()) dialog.selectFile(QString::fromStdString(request.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  choice.FileName = dialog.selectedFiles().constFirst().toStdString();
  choice.SelectedFilter =
      std::max(0, static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter())));
  return true;
}

void TQtDialogs::ShowModal(TResultForm& form) {
  if (auto* dialog = dynamic_cast<QDialog*>(&form.View())) dialog->exec();
}

QStringList TQtDialogs::ToNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList nameFilters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    nameFilters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
  }
  return nameFilters;
}

}  // namespace tolvane
