// A file dialog of a window.
#include "FileDialog.h"

namespace tolvane {

// Only the kind, the filters and the suffix are fixed here. The offered name starts empty and the
// filter index at 0; each Execute then refreshes both from FChoice.
TFileDialog::TFileDialog(IDialogs& dialogs, TFileDialogKind kind, const char* filter,
                         const QString& defaultExt)
    : FDialogs(dialogs) {
  FRequest.Kind = kind;
  FRequest.NameFilters = ToNameFilters(QString::fromUtf8(filter));
  FRequest.DefaultSuffix = defaultExt;
}

bool TFileDialog::Execute(QWidget* parent) {
  // Offers the last accepted choice again. A cancelled show leaves FChoice as it was, so the next
  // show offers the same name and type.
  FRequest.FileName = FChoice.FileName;
  FRequest.SelectedFilter = FChoice.SelectedFilter;
  TFileChoice choice;
  if (!FDialogs.ChooseFile(parent, FRequest, choice)) return false;
  FChoice = choice;
  return true;
}

// Parts are read in pairs, and a trailing description without patterns is dropped:
// "Map|*.map;*.*|Extra" gives just "Map (*.map *)".
QStringList TFileDialog::ToNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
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
