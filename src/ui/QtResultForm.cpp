// TQtResultForm: the results dialog on Qt.
#include "QtResultForm.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "QtControls.h"
#include "UiFont.h"
#include "window/ResFormU1.h"
#include "window/ResultFormDesign.h"

namespace tolvane {

TQtResultForm::TQtResultForm(TResultForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(kResultFormDesign.Name);
  setWindowTitle(QString::fromUtf8(kResultFormDesign.Caption));
  setFont(UiFont());
  setFixedSize(kResultFormDesign.ClientWidth, kResultFormDesign.ClientHeight);

  for (const TControlDesign<TResultForm>& row : ResultFormControls()) {
    QWidget* widget = CreateControl(row.Kind, row.Name, row.Caption, row.Bounds, this);
    if (row.Kind == TControlKind::Memo) FMemo1 = static_cast<QPlainTextEdit*>(widget);
    if (row.Kind != TControlKind::Button) continue;
    auto* button = static_cast<QPushButton*>(widget);
    if (row.ClosesWithOk) connect(button, &QPushButton::clicked, this, &QDialog::accept);
    if (row.Click != nullptr) {
      connect(button, &QPushButton::clicked, this,
              [&form, handler = row.Click] { form.Fire(handler); });
    }
  }
}

TWindowRect TQtResultForm::Bounds() const {
  return ToWindowRect(frameGeometry());
}

TWindowRect TQtResultForm::WorkArea() const {
  return WorkAreaOf(*this);
}

void TQtResultForm::SetMemoLines(const std::vector<std::string>& lines) {
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) text << QString::fromStdString(line);
  FMemo1->setPlainText(text.join(QLatin1Char('\n')));
}

void TQtResultForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TQtResultForm::showEvent(QShowEvent* event) {
  FPlaced = true;
  QDialog::showEvent(event);
}

}  // namespace tolvane
