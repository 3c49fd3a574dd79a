// TQuenz: the main window, with its five rule editors, its menu and its file dialogs.
#include "Quenz.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "ErrorBox.h"
#include "QuenzFrontEnd.h"
#include "ResFormU1.h"
#include "SpinEdit.h"
#include "UiFont.h"
#include "app/CommandLine.h"
#include "run/ProcessMap.h"
#include "settings/SettingsFile.h"

namespace tolvane {

namespace {

// Sizes and positions in pixels, relative to the client area of the containing control.
constexpr int kClientWidth = 620;
// The scroll box fills the height the panel leaves: 247 - 41 = 206 pixels.
constexpr int kClientHeight = 247;
constexpr int kPanelHeight = 41;
// Five groups at -1, 204, 409, 614 and 819 make a strip 1024 pixels wide, more than the client
// area's 620, hence the horizontal scroll bar.
constexpr int kGroupWidth = 205;
constexpr int kGroupHeight = 181;
// The first group starts one pixel left of the scrolling box's edge; the others touch it.
constexpr int kFirstGroupLeft = -1;
// Height of every list line, given to each item as its size hint.
constexpr int kListItemHeight = 13;

// Pairs of description and pattern separated by "|", given to the file dialogs below together with
// a default suffix.
constexpr const char* kMapFilter = "Furcadia Map|*.map|All Files|*.*";
constexpr const char* kSettingsFilter = "Tolvane Project|*.qnz|All Files|*.*";

// Captions are UTF-8 C strings.
QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Names and positions a new widget and hands back the same pointer with its own type, so creating,
// placing and storing fit in one expression.
template <class TWidget>
TWidget* Place(TWidget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(name);
  widget->setGeometry(left, top, width, height);
  return widget;
}

QPushButton* CreateButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                          int width, int height) {
  return Place(new QPushButton(Text(caption), parent), name, left, top, width, height);
}

}  // namespace

// One row of the table of rule editors: the layer, its caption, the names of its controls and
// the handlers of its three buttons.
struct TQuenz::TRuleEditorRow {
  // Selects the FEditors slot; only the row's place in the table fixes the group's place in the
  // strip.
  TLayerKind Layer;
  const char* Caption;
  const char* GroupBox;
  const char* List;
  const char* Add;
  const char* Del;
  const char* Clr;
  const char* OldNumber;
  const char* NewNumber;
  const char* Label;
  // Run, through Bind, when this row's Add, Del and Clr buttons are clicked.
  void (TQuenz::*AddClick)();
  void (TQuenz::*DelClick)();
  void (TQuenz::*ClrClick)();
};

// Built once, on the first call; the order of the rows sets the order of the groups from left to
// right.
const std::array<TQuenz::TRuleEditorRow, kLayerCount>& TQuenz::RuleEditorRows() {
  static const std::array<TRuleEditorRow, kLayerCount> kRows = {{
      {TLayerKind::Objects, "Objects", "GroupBox1", "ObjectList", "Button1", "Button2", "Button3",
       "SpinEdit1", "SpinEdit2", "Label1", &TQuenz::Button1Click, &TQuenz::Button2Click,
       &TQuenz::Button3Click},
      {TLayerKind::Floors, "Floors", "GroupBox2", "FloorList", "Button4", "Button5", "Button6",
       "SpinEdit3", "SpinEdit4", "Label2", &TQuenz::Button4Click, &TQuenz::Button5Click,
       &TQuenz::Button6Click},
      {TLayerKind::Walls, "Walls", "GroupBox3", "WallList", "Button7", "Button8", "Button9",
       "SpinEdit5", "SpinEdit6", "Label3", &TQuenz::Button7Click, &TQuenz::Button8Click,
       &TQuenz::Button9Click},
      {TLayerKind::Regions, "Regions", "GroupBox4", "RegionList", "Button11", "Button12",
       "Button13", "SpinEdit7", "SpinEdit8", "Label4", &TQuenz::Button11Click,
       &TQuenz::Button12Click, &TQuenz::Button13Click},
      {TLayerKind::Effects, "Effects", "GroupBox5", "EffectList", "Button14", "Button15",
       "Button16", "SpinEdit9", "SpinEdit10", "Label5", &TQuenz::Button14Click,
       &TQuenz::Button15Click, &TQuenz::Button16Click},
  }};
  return kRows;
}

template <class THandler>
void TQuenz::Guarded(THandler&& handler) {
  RunGuarded(FDialogs, this, std::forward<THandler>(handler));
}

// CustomizeWindowHint with no maximize hint gives a title bar, system menu, minimize and close
// buttons, but no maximize button.
TQuenz::TQuenz(IDialogs& dialogs, const std::vector<std::string>& args)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      FDialogs(dialogs),
      FOpenDialog1(dialogs, TFileDialogKind::Open, kMapFilter, "map"),
      FSaveDialog1(dialogs, TFileDialogKind::Save, kMapFilter, "map"),
      FOpenDialog2(dialogs, TFileDialogKind::Open, kSettingsFilter, "qnz"),
      FSaveDialog2(dialogs, TFileDialogKind::Save, kSettingsFilter, "qnz") {
  setObjectName("Quenz");
  setWindowTitle(Text(kApplicationTitle));
  setFont(UiFont());

  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  CreatePanel(client);
  CreateStrip(client);
  CreateMenu();
  // The window keeps the size of its menu bar and client area; it cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // Runs last, once every control exists, so the command line can use them; it goes through
  // Guarded like every event handler.
  Guarded([&] { FormCreate(args); });
}

TQuenz::~TQuenz() = default;

void TQuenz::CreatePanel(QWidget* client) {
  // A raised one-pixel panel across the top holds the Process button.
  FPanel1 = Place(new QFrame(client), "Panel1", 0, 0, kClientWidth, kPanelHeight);
  FPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  FPanel1->setLineWidth(1);
  FButton10 = CreateButton(FPanel1, "Button10", "Process a Map", 246, 6, 99, 25);
  Bind(FButton10, &TQuenz::Process1Click);
}

void TQuenz::CreateStrip(QWidget* client) {
  // Placed below the panel, 620 by 206 pixels; the vertical bar stays off, and the strip is 181
  // high.
  FScrollBox1 = Place(new QScrollArea(client), "ScrollBox1", 0, kPanelHeight, kClientWidth,
                      kClientHeight - kPanelHeight);
  FScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* strip = new QWidget;
  strip->setObjectName("Strip");
  // For example, -1 + 5 × 205 = 1024 pixels wide, by 181 high.
  strip->resize(kFirstGroupLeft + static_cast<int>(kLayerCount) * kGroupWidth, kGroupHeight);
  int left = kFirstGroupLeft;
  for (const TRuleEditorRow& row : RuleEditorRows()) {
    // Editors are stored by layer, whatever the table's order.
    FEditors[static_cast<std::size_t>(row.Layer)] = CreateRuleEditor(row, strip, left);
    left += kGroupWidth;
  }
  // Handed over only once filled; the scroll area then owns the strip.
  FScrollBox1->setWidget(strip);
}

TQuenz::TRuleEditor TQuenz::CreateRuleEditor(const TRuleEditorRow& row, QWidget* strip, int left) {
  TRuleEditor editor;
  editor.GroupBox = Place(new QGroupBox(Text(row.Caption), strip), row.GroupBox, left, 0,
                          kGroupWidth, kGroupHeight);
  QGroupBox* box = editor.GroupBox;
  // The caption stands a little in from the frame's corner, as on a classic group box.
  box->setStyleSheet(QStringLiteral("QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
  // Created in keyboard order: list, Add, Del, Clr, old number, new number.
  editor.List = Place(new QListWidget(box), row.List, 6, 20, 159, 123);
  // Single selection leaves DeleteRule at most one line to remove.
  editor.List->setSelectionMode(QAbstractItemView::SingleSelection);
  editor.List->setUniformItemSizes(true);
  editor.Add = CreateButton(box, row.Add, "Add", 167, 152, 32, 21);
  editor.Del = CreateButton(box, row.Del, "Del", 168, 20, 31, 25);
  editor.Clr = CreateButton(box, row.Clr, "Clr", 168, 51, 31, 25);
  editor.OldNumber = Place(new TSpinEdit(box), row.OldNumber, 6, 152, 69, 22);
  editor.Label = Place(new QLabel(QStringLiteral("to"), box), row.Label, 81, 157, 10, 13);
  editor.NewNumber = Place(new TSpinEdit(box), row.NewNumber, 97, 152, 68, 22);

  Bind(editor.Add, row.AddClick);
  Bind(editor.Del, row.DelClick);
  Bind(editor.Clr, row.ClrClick);
  // Copied into a local so the lambda captures the pointer itself; capturing editor would refer to
  // a local that is returned by value.
  TSpinEdit* oldNumber = editor.OldNumber;
  // Every change of the old number's text runs SpinEdit1Change on that box, through Guarded.
  connect(oldNumber, &TSpinEdit::Change, this,
          [this, oldNumber] { Guarded([&] { SpinEdit1Change(oldNumber); }); });
  return editor;
}

void TQuenz::CreateMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  // The ampersand marks the letter that opens the menu with Alt.
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName("File1");
  file->menuAction()->setObjectName("File1");
  AddMenuItem(file, "Process1", "Process...", &TQuenz::Process1Click);
  // Separators carry design names too, so every item can be found by its object name.
  file->addSeparator()->setObjectName("N2");
  AddMenuItem(file, "LoadSettings1", "Load Settings...", &TQuenz::LoadSettings1Click);
  AddMenuItem(file, "SaveSettings1", "Save Settings...", &TQuenz::SaveSettings1Click);
  file->addSeparator()->setObjectName("N1");
  // Exit closes the window, which ends the program.
  QAction* exit = file->addAction(QStringLiteral("E&xit"));
  exit->setObjectName("Exit1");
  // Connected straight to close, not through Guarded.
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* help = bar->addMenu(QStringLiteral("Help"));
  help->setObjectName("Help1");
  help->menuAction()->setObjectName("Help1");
  AddMenuItem(help, "CommandLine1", "Command Line...", &TQuenz::CommandLine1Click);
  help->addSeparator()->setObjectName("N3");
  AddMenuItem(help, "About1", "About...", &TQuenz::About1Click);
}

QAction* TQuenz::AddMenuItem(QMenu* menu, const char* name, const char* caption,
                             void (TQuenz::*handler)()) {
  QAction* item = menu->addAction(Text(caption));
  item->setObjectName(name);
  // The member pointer is captured by value and called on this inside Guarded.
  connect(item, &QAction::triggered, this,
          [this, handler] { Guarded([&] { (this->*handler)(); }); });
  return item;
}

// As with menu items, every button click runs its handler through Guarded.
void TQuenz::Bind(QPushButton* button, void (TQuenz::*handler)()) {
  connect(button, &QPushButton::clicked, this,
          [this, handler] { Guarded([&] { (this->*handler)(); }); });
}

// --- The rule lists ---

TRuleLists TQuenz::RuleLists() const {
  // Builds one list per layer, in kLayerKinds order, each holding its lines from top to bottom as
  // UTF-8.
  TRuleLists lists;
  for (TLayerKind kind : kLayerKinds) {
    const QListWidget& list = *FEditors[static_cast<std::size_t>(kind)].List;
    TRuleList& lines = lists[kind];
    lines.reserve(static_cast<std::size_t>(list.count()));
    for (int row = 0; row < list.count(); ++row) {
      lines.push_back(list.item(row)->text().toStdString());
    }
  }
  return lists;
}

void TQuenz::SetRuleLists(const TRuleLists& lists) {
  for (TLayerKind kind : kLayerKinds) {
    QListWidget& list = *Editor(kind).List;
    // Cleared first, so a layer left empty in lists ends up with no lines.
    list.clear();
    for (const std::string& line : lists[kind]) AppendLine(list, line);
  }
}

void TQuenz::AppendLine(QListWidget& list, const std::string& line) {
  // Every line gets kListItemHeight as its height, whether it was loaded or added.
  auto* item = new QListWidgetItem(QString::fromStdString(line));
  item->setSizeHint(QSize(0, kListItemHeight));
  list.addItem(item);
}

void TQuenz::ProcessMap(const std::string& inputFile, const std::string& outputFile,
                        const std::string& logFile, const std::string& detailedLogFile,
                        bool silent) {
  // The lists are read at the moment of the call, so the run uses the lines shown then.
  tolvane::ProcessMap(RuleLists(), inputFile, outputFile, logFile, detailedLogFile, silent, *this);
}

void TQuenz::ReadSettingsFile(const std::string& fileName) {
  TRuleLists lists;
  // The list boxes take what the reader leaves, also when it fails (then they are empty).
  const auto fill = qScopeGuard([&] { SetRuleLists(lists); });
  tolvane::ReadSettingsFile(fileName, lists);
}

void TQuenz::WriteSettingsFile(const std::string& fileName) const {
  tolvane::WriteSettingsFile(RuleLists(), fileName);
}

// --- Start-up ---

void TQuenz::FormCreate(const std::vector<std::string>& args) {
  // The front end lives only while the command line is handled.
  TQuenzFrontEnd frontEnd(*this, FDialogs);
  HandleCommandLine(args, frontEnd);
}

void TQuenz::ShowHelp(const char* caption) {
  FDialogs.MessageBox(this, Text(caption), QString::fromStdString(HelpText()),
                      TMessageIcon::Information, TMessageButtons::Ok);
}

void TQuenz::ScrollToLeft() {
  // Moves the horizontal scroll to its leftmost position, where the first group is shown.
  FScrollBox1->horizontalScrollBar()->setValue(0);
}

void TQuenz::Release() {
  FReleased = true;
  deleteLater();
  // Both the deletion and the quit wait for the event loop, so the caller finishes with the window
  // still alive.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

// --- The results dialog's owner ---

std::unique_ptr<IResultForm> TQuenz::CreateResultForm() {
  return std::make_unique<TResultForm>(FDialogs, this);
}

TWindowRect TQuenz::Bounds() const {
  QRect frame = frameGeometry();
  // Until it is first shown the window has no place of its own (the system gives it one when it
  // opens); it counts as centred on its screen, so that results shown by a batch job at start-up
  // are centred there rather than half off the screen's top left corner.
  if (!isVisible() && screen() != nullptr) {
    // moveCenter keeps the size: a 640 by 300 frame on an available area of 1920 by 1040 at the
    // origin, whose centre is (959, 519), gets left 640 and top 370.
    frame.moveCenter(screen()->availableGeometry().center());
  }
  return {frame.left(), frame.top(), frame.width(), frame.height()};
}

// --- Menu handlers ---

void TQuenz::Process1Click() {
  // Cancelling either dialog ends the handler here, and nothing is processed.
  if (!FOpenDialog1.Execute(this)) return;
  if (!FSaveDialog1.Execute(this)) return;
  // The log file names are empty and silent is off.
  ProcessMap(FOpenDialog1.FileName().toStdString(), FSaveDialog1.FileName().toStdString(), "", "",
             false);
}

void TQuenz::LoadSettings1Click() {
  if (!FOpenDialog2.Execute(this)) return;
  // Every list is replaced with what is read.
  ReadSettingsFile(FOpenDialog2.FileName().toStdString());
}

void TQuenz::SaveSettings1Click() {
  if (!FSaveDialog2.Execute(this)) return;
  WriteSettingsFile(FSaveDialog2.FileName().toStdString());
}

void TQuenz::CommandLine1Click() {
  ShowHelp(kCommandHelpCaption);
}

void TQuenz::About1Click() {
  FDialogs.MessageBox(this, QStringLiteral("About"),
                      QStringLiteral("Furcadia Tolvane\nVersion 1.20"), TMessageIcon::Information,
                      TMessageButtons::Ok);
}

// --- The rule editors ---

void TQuenz::AddRule(TRuleEditor& editor) {
  // The line has the form "old->new": old 12 and new 40 give "12->40".
  const std::string line =
      std::to_string(editor.OldNumber->Value()) + "->" + std::to_string(editor.NewNumber->Value());
  AppendLine(*editor.List, line);
}

void TQuenz::DeleteRule(TRuleEditor& editor) {
  const QList<QListWidgetItem*> selected = editor.List->selectedItems();
  // With nothing selected, nothing is deleted.
  if (selected.isEmpty()) return;
  // Deleting a QListWidgetItem removes it from its list.
  delete selected.constFirst();
  // As after any deletion, no line is selected.
  editor.List->clearSelection();
}

void TQuenz::ClearRules(TRuleEditor& editor) {
  const TMessageResult answer = FDialogs.MessageBox(
      this, QStringLiteral("Query"), QStringLiteral("Are you sure you want to clear the list?"),
      TMessageIcon::Question, TMessageButtons::OkCancel);
  // Any answer but Ok leaves the list unchanged.
  if (answer == TMessageResult::Ok) editor.List->clear();
}

void TQuenz::SpinEdit1Change(TSpinEdit* sender) {
  // Values below 0 are set back to 0; if that raises a second change, it sees 0 and does nothing.
  if (sender->Value() < 0) sender->SetValue(0);
}

// Each layer's three buttons map to Add, Del and Clr on that layer's editor, as the table of rule
// editors wires them.
void TQuenz::Button1Click() {
  AddRule(Editor(TLayerKind::Objects));
}
void TQuenz::Button2Click() {
  DeleteRule(Editor(TLayerKind::Objects));
}
void TQuenz::Button3Click() {
  ClearRules(Editor(TLayerKind::Objects));
}
void TQuenz::Button4Click() {
  AddRule(Editor(TLayerKind::Floors));
}
void TQuenz::Button5Click() {
  DeleteRule(Editor(TLayerKind::Floors));
}
void TQuenz::Button6Click() {
  ClearRules(Editor(TLayerKind::Floors));
}
void TQuenz::Button7Click() {
  AddRule(Editor(TLayerKind::Walls));
}
void TQuenz::Button8Click() {
  DeleteRule(Editor(TLayerKind::Walls));
}
void TQuenz::Button9Click() {
  ClearRules(Editor(TLayerKind::Walls));
}
// Button10 is the panel's Process button, so the numbering here skips it.
void TQuenz::Button11Click() {
  AddRule(Editor(TLayerKind::Regions));
}
void TQuenz::Button12Click() {
  DeleteRule(Editor(TLayerKind::Regions));
}
void TQuenz::Button13Click() {
  ClearRules(Editor(TLayerKind::Regions));
}
void TQuenz::Button14Click() {
  AddRule(Editor(TLayerKind::Effects));
}
void TQuenz::Button15Click() {
  DeleteRule(Editor(TLayerKind::Effects));
}
// Clr for the Effects layer, the last group in the strip.
void TQuenz::Button16Click() {
  ClearRules(Editor(TLayerKind::Effects));
}

}  // namespace tolvane
