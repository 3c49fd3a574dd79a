// TQtMemoDialog: a memo dialog on Qt.
#include "QtMemoDialog.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "QtControls.h"
#include "UiFont.h"

namespace tolvane {

TQtMemoDialog::TQtMemoDialog(const TFormDesign& design,
                             const std::vector<TMemoDialogControl>& controls, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(design.Name);
  setWindowTitle(QString::fromUtf8(design.Caption));
  setFont(UiFont());
  setFixedSize(design.ClientWidth, design.ClientHeight);

  for (const TMemoDialogControl& row : controls) {
    QWidget* widget = CreateControl(row.Kind, row.Name, row.Caption, row.Bounds, this);
    if (row.Kind == TControlKind::Memo) FMemo1 = static_cast<QPlainTextEdit*>(widget);
    if (row.Kind != TControlKind::Button) continue;
    auto* button = static_cast<QPushButton*>(widget);
    if (row.ClosesWithOk) connect(button, &QPushButton::clicked, this, &QDialog::accept);
    if (row.Click) connect(button, &QPushButton::clicked, this, row.Click);
  }
}

TWindowRect TQtMemoDialog::Bounds() const {
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  if (FPlaced || owner == nullptr || !owner->isVisible()) return ToWindowRect(frameGeometry());
  // Not shown yet, the dialog has no frame: it gets the main window's frame margins, which the
  // same window manager draws, so that it is centred by its outer size.
  const QRect client = owner->geometry();
  const QRect frame = owner->frameGeometry();
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
  return {pos().x(), pos().y(), width() + margins.left() + margins.right(),
          height() + margins.top() + margins.bottom()};
}

TWindowRect TQtMemoDialog::WorkArea() const {
  return WorkAreaOf(*this);
}

void TQtMemoDialog::SetMemoLines(const std::vector<std::string>& lines) {
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) text << QString::fromStdString(line);
  FMemo1->setPlainText(text.join(QLatin1Char('\n')));
}

void TQtMemoDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TQtMemoDialog::showEvent(QShowEvent* event) {
  FPlaced = true;
  QDialog::showEvent(event);
}

}  // namespace tolvane
