// TQtQuenz: the main window on Qt.
#include "QtQuenz.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "ProgramIcon.h"
#include "QtAddRangeForm.h"
#include "QtControls.h"
#include "QtListBox.h"
#include "QtReportForm.h"
#include "QtResultForm.h"
#include "QtSpinEdit.h"
#include "UiFont.h"
#include "window/QuenzDesign.h"

namespace tolvane {

TQtQuenz::TQtQuenz(IDialogs& dialogs, const std::vector<std::string>& args)
    : QMainWindow(nullptr, FrameFlags(kQuenzForm.Border)) {
  setObjectName(kQuenzForm.Name);
  setWindowTitle(QString::fromUtf8(kQuenzForm.Caption));
  setWindowIcon(ProgramIcon());
  setFont(UiFont());

  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  client->setFixedSize(kQuenzForm.ClientWidth, kQuenzForm.ClientHeight);
  setCentralWidget(client);
  // Controls come first, then the menu bar; both exist before the size constraint is set and
  // before the core window is created.
  CreateControls(client);
  CreateMenu();
  // The window keeps the size of its menu bar and client area; it cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // Created last because the core window runs FormCreate on this view at once, so every control
  // and connection must already exist; until then Fire drops events.
  FQuenz = std::make_unique<TQuenz>(*this, dialogs, args);
}

// FQuenz, the last member, is destroyed first, and the child widgets only later in QMainWindow's
// destructor, so the core window goes while its controls still exist.
TQtQuenz::~TQtQuenz() = default;

void TQtQuenz::Fire(void (TQuenz::*handler)()) {
  // Events raised while the window is being built reach no handler.
  if (FQuenz) FQuenz->Fire(handler);
}

void TQtQuenz::CreateControls(QWidget* client) {
  // Maps each design name to the widget that later rows name as their parent; a parent's row must
  // come earlier, or at() throws std::out_of_range.
  std::map<std::string, QWidget*> holders;
  for (const TControlDesign<TQuenz>& row : QuenzControls()) {
    QWidget* parent = row.Parent.empty() ? client : holders.at(row.Parent);
    QWidget* widget = CreateControl(row.Kind, row.Name, row.Caption, row.Bounds, parent);
    holders[row.Name] = ChildHolder(widget);
    switch (row.Kind) {
      case TControlKind::Button:
        connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                [this, handler = row.Click] { Fire(handler); });
        break;
      case TControlKind::ListBox:
        FListBoxes[row.Name] = static_cast<TQtListBox*>(widget);
        break;
      case TControlKind::SpinEdit: {
        auto* box = static_cast<TQtSpinEdit*>(widget);
        FSpinEdits[row.Name] = box;
        // A spin edit without a change handler is still registered above and reachable through
        // SpinEdit.
        if (row.Change == nullptr) break;
        connect(box, &TQtSpinEdit::Change, this, [this, box, handler = row.Change] {
          // Checks FQuenz itself rather than going through Fire, since this handler also takes the
          // box.
          if (FQuenz) FQuenz->Fire(handler, *box);
        });
        break;
      }
      case TControlKind::ScrollBox:
        FScrollBox1 = static_cast<QScrollArea*>(widget);
        break;
      default:
        break;
    }
  }
  FinishScrollBoxes(*client);
}

void TQtQuenz::CreateMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  std::map<std::string, QMenu*> menus;
  for (const TMenuItemDesign<TQuenz>& row : QuenzMenu()) {
    const QString caption = QString::fromUtf8(row.Caption);
    // An empty Menu marks a top-level menu; item rows look up their menu by name, so the menu's
    // row must come earlier.
    if (*row.Menu == '\0') {
      QMenu* menu = bar->addMenu(caption);
      menu->setObjectName(row.Name);
      menu->menuAction()->setObjectName(row.Name);
      menus[row.Name] = menu;
      continue;
    }
    QMenu* menu = menus.at(row.Menu);
    // A "-" caption makes a separator, which still takes the row's name and handler.
    QAction* item = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
    item->setObjectName(row.Name);
    if (row.Click != nullptr) {
      connect(item, &QAction::triggered, this, [this, handler = row.Click] { Fire(handler); });
    }
  }
}

TWindowRect TQtQuenz::Bounds() const {
  // Frame geometry includes the window frame and title bar.
  return ToWindowRect(frameGeometry());
}

TWindowRect TQtQuenz::WorkArea() const {
  return WorkAreaOf(*this);
}

IListBoxView& TQtQuenz::ListBox(const std::string& name) {
  // at() throws std::out_of_range for a name no row created.
  return *FListBoxes.at(name);
}

TSpinEdit& TQtQuenz::SpinEdit(const std::string& name) {
  return *FSpinEdits.at(name);
}

void TQtQuenz::ScrollToLeft() {
  FScrollBox1->horizontalScrollBar()->setValue(0);
}

std::unique_ptr<IResultFormView> TQtQuenz::CreateResultFormView(TResultForm& form) {
  // This window is the dialog's Qt parent, while the returned pointer owns it.
  return std::make_unique<TQtResultForm>(form, this);
}

std::unique_ptr<IResultFormView> TQtQuenz::CreateReportFormView(TReportForm& form) {
  return std::make_unique<TQtReportForm>(form, this);
}

std::unique_ptr<IAddRangeFormView> TQtQuenz::CreateAddRangeFormView(TAddRangeForm& form) {
  return std::make_unique<TQtAddRangeForm>(form, this);
}

void TQtQuenz::Release() {
  // Both the deletion and the quit happen only once control is back in the event loop, so the
  // handler that called Release finishes with the window still alive.
  deleteLater();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

void TQtQuenz::showEvent(QShowEvent* event) {
  // Never cleared, so Placed stays true after the first show.
  FPlaced = true;
  QMainWindow::showEvent(event);
}

}  // namespace tolvane
