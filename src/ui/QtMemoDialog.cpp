// TQtMemoDialog: a memo dialog on Qt.
#include "QtMemoDialog.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "QtControls.h"

namespace tolvane {

TQtMemoDialog::TQtMemoDialog(const TFormDesign& design,
                             const std::vector<TMemoDialogControl>& controls, QWidget* parent)
    : QDialog(parent) {
  SetUpDialog(*this, design);

  for (const TMemoDialogControl& row : controls) {
    QWidget* widget = CreateControl(row.Kind, row.Name, row.Caption, row.Bounds, this);
    // The memo is kept for SetMemoLines; buttons are wired below, and other kinds are only
    // created.
    if (row.Kind == TControlKind::Memo) FMemo1 = static_cast<QPlainTextEdit*>(widget);
    if (row.Kind != TControlKind::Button) continue;
    auto* button = static_cast<QPushButton*>(widget);
    // Slots run in the order they were connected, so on a button with both, accept runs before
    // Click; accept is what ends exec in RunModal.
    if (row.ClosesWithOk) connect(button, &QPushButton::clicked, this, &QDialog::accept);
    if (row.Click) connect(button, &QPushButton::clicked, this, row.Click);
  }
}

TWindowRect TQtMemoDialog::Bounds() const {
  return DialogBounds(*this, FPlaced);
}

TWindowRect TQtMemoDialog::WorkArea() const {
  return WorkAreaOf(*this);
}

void TQtMemoDialog::SetMemoLines(const std::vector<std::string>& lines) {
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) text << QString::fromStdString(line);
  // The lines are joined by newlines into one text; an empty vector leaves the memo empty,
  // replacing what it showed.
  FMemo1->setPlainText(text.join(QLatin1Char('\n')));
}

// The button is found by its object name, which is its design name.
void TQtMemoDialog::SetButtonEnabled(const std::string& name, bool enabled) {
  // Qt moves the focus on from a button it disables.
  findChild<QPushButton*>(QString::fromStdString(name))->setEnabled(enabled);
}

void TQtMemoDialog::keyPressEvent(QKeyEvent* event) {
  // QDialog::keyPressEvent would reject the dialog on Escape, so the key is ignored before the
  // base class sees it.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TQtMemoDialog::showEvent(QShowEvent* event) {
  // Set on the first show and never cleared, so Placed stays true after the dialog is hidden.
  FPlaced = true;
  QDialog::showEvent(event);
}

}  // namespace tolvane
