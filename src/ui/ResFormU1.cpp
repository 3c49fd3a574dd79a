// TResultForm: the results dialog of a processing run.
#include "ResFormU1.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ErrorBox.h"
#include "UiFont.h"

namespace tolvane {

namespace {

// The dialog's fixed size in pixels. Memo1 ends at 6 + 367 = 373 across and 8 + 240 = 248 down.
// The button row starts at 254 and ends at 254 + 25 = 279, inside 285.
constexpr int kClientWidth = 385;
constexpr int kClientHeight = 285;

}  // namespace

TResultForm::TResultForm(IDialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FDialogs(dialogs),
      FSaveDialog1(dialogs, TFileDialogKind::Save, "Text File|*.txt|All Files|*.*", "txt") {
  setObjectName("ResultForm");
  setWindowTitle("Tolvane Results");
  setFont(UiFont());
  setFixedSize(kClientWidth, kClientHeight);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(6, 8, 367, 240);
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // 154 puts "Finish" about in the middle: (385 - 75) / 2 = 155. "Save Detailed" at 298 ends at
  // 298 + 75 = 373, the memo's right edge.
  OkBtn = CreateButton("OkBtn", "Finish", 154);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  Button1 = CreateButton("Button1", "Save Detailed", 298);
  connect(Button1, &QPushButton::clicked, this,
          [this] { RunGuarded(FDialogs, this, [this] { Button1Click(); }); });

  // This comes after the controls are built, because FormCreate clears Memo1.
  FormCreate();
}

QPushButton* TResultForm::CreateButton(const char* name, const char* caption, int left) {
  auto* button = new QPushButton(QString::fromUtf8(caption), this);
  button->setObjectName(name);
  button->setGeometry(left, 254, 75, 25);
  // With neither auto-default nor default set, Enter presses no button, so it cannot end the
  // dialog by accident.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

void TResultForm::FormCreate() {
  FDetailedLog = std::make_unique<TDetailedLog>();
  FSummary.clear();
  Memo1->clear();
}

void TResultForm::AppendSummary(const std::vector<std::string>& lines) {
  // The whole memo text is rebuilt from FSummary on each call. For example, calls with 2 lines and
  // then 3 lines leave 5 lines joined by 4 newlines.
  FSummary.insert(FSummary.end(), lines.begin(), lines.end());
  QStringList text;
  text.reserve(static_cast<qsizetype>(FSummary.size()));
  for (const std::string& line : FSummary) text << QString::fromStdString(line);
  Memo1->setPlainText(text.join(QLatin1Char('\n')));
}

std::vector<std::string> TResultForm::SummaryLines() const {
  return FSummary;
}

TWindowRect TResultForm::Bounds() const {
  const QRect frame = frameGeometry();
  return {frame.left(), frame.top(), frame.width(), frame.height()};
}

void TResultForm::MoveTo(int left, int top) {
  move(left, top);
}

void TResultForm::ShowModal() {
  FDialogs.ShowModal(*this);
}

void TResultForm::Button1Click() {
  // If the user cancels the save dialog, nothing is written.
  if (!FSaveDialog1.Execute(this)) return;
  FDetailedLog->SaveToFile(FSaveDialog1.FileName().toStdString());
}

void TResultForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Skipping the base handler keeps QDialog from rejecting the dialog on Escape.
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tolvane
