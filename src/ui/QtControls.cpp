// Qt widgets made from the rows of the windows' design tables.
#include "QtControls.h"

#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>

#include "QtListBox.h"
#include "QtSpinEdit.h"
#include "UiFont.h"

namespace tolvane {

namespace {

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// The strip is only a plain child here. FinishScrollBoxes makes it the box's widget later, once
// its controls exist and its size can be taken from them.
QWidget* CreateScrollBox(QWidget* parent) {
  auto* box = new QScrollArea(parent);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The box is no tab stop: the keyboard goes from control to control inside it.
  box->setFocusPolicy(Qt::NoFocus);
  auto* strip = new QWidget(box);
  strip->setObjectName("Strip");
  return box;
}

// The text is read-only and wraps at the widget's width, so no horizontal bar is ever needed.
QWidget* CreateMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return memo;
}

// Each TControlKind has its own case; the null return is reached only for a value that no case
// names.
QWidget* CreateWidget(TControlKind kind, const std::string& caption, QWidget* parent) {
  switch (kind) {
    case TControlKind::Panel: {
      auto* panel = new QFrame(parent);
      panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
      panel->setLineWidth(1);
      return panel;
    }
    case TControlKind::ScrollBox:
      return CreateScrollBox(parent);
    case TControlKind::GroupBox: {
      auto* box = new QGroupBox(Text(caption), parent);
      // The caption stands a little in from the frame's corner, as on a classic group box.
      box->setStyleSheet(
          QStringLiteral("QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
      return box;
    }
    case TControlKind::ListBox:
      return new TQtListBox(parent);
    case TControlKind::Button: {
      auto* button = new QPushButton(Text(caption), parent);
      // No button is a default button: Enter does not press one.
      button->setAutoDefault(false);
      button->setDefault(false);
      return button;
    }
    case TControlKind::Label:
      return new QLabel(Text(caption), parent);
    case TControlKind::SpinEdit:
      return new TQtSpinEdit(parent);
    case TControlKind::Memo:
      return CreateMemo(parent);
    case TControlKind::RadioButton:
      return new QRadioButton(Text(caption), parent);
  }
  return nullptr;
}

}  // namespace

QWidget* CreateControl(TControlKind kind, const std::string& name, const std::string& caption,
                       const TBounds& bounds, QWidget* parent) {
  // The bounds become the widget's geometry in parent's coordinates, alike for every kind.
  QWidget* widget = CreateWidget(kind, caption, parent);
  widget->setObjectName(Text(name));
  widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  return widget;
}

QWidget* ChildHolder(QWidget* control) {
  // Only a direct child named "Strip" counts. A control whose deeper descendants carry that name
  // is still its own holder.
  if (auto* strip = control->findChild<QWidget*>("Strip", Qt::FindDirectChildrenOnly)) {
    return strip;
  }
  return control;
}

void FinishScrollBoxes(QWidget& window) {
  // findChildren searches at any depth. After setWidget the strip belongs to the box's viewport,
  // so a second call finds no direct "Strip" and skips that box.
  for (QScrollArea* box : window.findChildren<QScrollArea*>()) {
    QWidget* strip = box->findChild<QWidget*>("Strip", Qt::FindDirectChildrenOnly);
    if (strip == nullptr) continue;
    // area starts as a null rect, which united leaves out. For example, children at (0,0,50,20)
    // and (60,0,40,20) give right 99 and bottom 19, and so a strip of 100 by 20.
    QRect area;
    for (QWidget* child : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      area = area.united(child->geometry());
    }
    // The size is measured from the strip's origin, not from area's left, so space before the
    // first child stays inside the strip.
    strip->resize(area.right() + 1, area.bottom() + 1);
    box->setWidget(strip);
  }
}

TWindowRect ToWindowRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// CustomizeWindowHint limits the frame to the hints named with it, so there are no minimise or
// maximise buttons. The fixed size blocks resizing.
void SetUpDialog(QDialog& dialog, const TFormDesign& design) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog.setObjectName(design.Name);
  dialog.setWindowTitle(QString::fromUtf8(design.Caption));
  dialog.setFont(UiFont());
  dialog.setFixedSize(design.ClientWidth, design.ClientHeight);
}

TWindowRect DialogBounds(const QWidget& dialog, bool placed) {
  const QWidget* owner =
      dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  // Once the dialog is shown, or when no shown owner window can lend its margins, the dialog's own
  // frame geometry is used as it is.
  if (placed || owner == nullptr || !owner->isVisible())
    return ToWindowRect(dialog.frameGeometry());
  const QRect client = owner->geometry();
  const QRect frame = owner->frameGeometry();
  // The margins are measured on the owner. An owner with client (100,130,800,600) inside frame
  // (95,100,810,635) gives 5, 30, 5, 5, so a 300 by 200 dialog counts as 310 by 235.
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
  return {dialog.pos().x(), dialog.pos().y(), dialog.width() + margins.left() + margins.right(),
          dialog.height() + margins.top() + margins.bottom()};
}

TWindowRect WorkAreaOf(const QWidget& widget) {
  // A widget that has no screen gives an empty TWindowRect.
  const QScreen* screen = widget.screen();
  return screen != nullptr ? ToWindowRect(screen->availableGeometry()) : TWindowRect{};
}

}  // namespace tolvane
