// Tests of the Qt window as a user works it: the real widgets stand where the design tables put
// them, typing and arrows in the number boxes work, and one click through every handler with real
// widgets, the dialogs answered by the scripted dialog layer. What the handlers do is tested in
// the core against scripted views.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "QtAddRangeForm.h"
#include "QtDialogs.h"
#include "QtQuenz.h"
#include "QtReportForm.h"
#include "QtResultForm.h"
#include "QtSpinEdit.h"
#include "TestFiles.h"
#include "testing/ScriptedDialogs.h"
#include "window/AddRangeForm.h"
#include "window/AddRangeFormDesign.h"
#include "window/QuenzDesign.h"
#include "window/ReportForm.h"
#include "window/ReportFormDesign.h"
#include "window/ResFormU1.h"
#include "window/ResultFormDesign.h"

namespace tolvane::testing {

namespace {

// Returns the item texts in row order; an empty list gives an empty QStringList.
QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int row = 0; row < list.count(); ++row) lines << list.item(row)->text();
  return lines;
}

// Replaces the text of a number box by typing it.
void Type(TQtSpinEdit& box, const QString& text) {
  // Selecting everything and pressing Delete empties the box, so the typed text replaces the old
  // value instead of being added to it.
  box.selectAll();
  QTest::keyClick(&box, Qt::Key_Delete);
  QTest::keyClicks(&box, text);
}

// The caption a widget shows, for the kinds that show one.
QString CaptionOf(const QWidget& widget) {
  // Any other kind, such as a scroll area or number box, gives an empty caption, so its design row
  // must have an empty Caption to pass CheckControls.
  if (auto* button = qobject_cast<const QPushButton*>(&widget)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(&widget)) return group->title();
  if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (auto* radio = qobject_cast<const QRadioButton*>(&widget)) return radio->text();
  return QString();
}

// The check only shows that the widget is at least of the kind. Panel asks for QFrame, which
// QLabel, QScrollArea, QListWidget and QPlainTextEdit also derive from, so a Panel row passes for
// any of them.
bool IsOfKind(const QWidget& widget, TControlKind kind) {
  switch (kind) {
    case TControlKind::Panel:
      return qobject_cast<const QFrame*>(&widget) != nullptr;
    case TControlKind::ScrollBox:
      return qobject_cast<const QScrollArea*>(&widget) != nullptr;
    case TControlKind::GroupBox:
      return qobject_cast<const QGroupBox*>(&widget) != nullptr;
    case TControlKind::ListBox:
      return qobject_cast<const QListWidget*>(&widget) != nullptr;
    case TControlKind::Button:
      return qobject_cast<const QPushButton*>(&widget) != nullptr;
    case TControlKind::RadioButton:
      return qobject_cast<const QRadioButton*>(&widget) != nullptr;
    case TControlKind::Label:
      return qobject_cast<const QLabel*>(&widget) != nullptr;
    case TControlKind::SpinEdit:
      return qobject_cast<const TQtSpinEdit*>(&widget) != nullptr;
    case TControlKind::Memo:
      return qobject_cast<const QPlainTextEdit*>(&widget) != nullptr;
  }
  // Reached only by a kind value outside the listed enumerators.
  return false;
}

// The design name of the control a widget belongs to: the widget's own, or the strip's box.
QString DesignParent(const QWidget& widget) {
  // The widget must have a parent; only child controls are passed in, never the window. For a
  // control on the strip inside a scroll area, the strip's parent is the area's viewport, so two
  // steps up reach the scroll box whose name the table gives.
  QWidget* parent = widget.parentWidget();
  if (parent->objectName() == "Strip") return parent->parentWidget()->parentWidget()->objectName();
  // Controls placed straight on the client area or the window report an empty parent, which
  // matches top-level rows with an empty Parent.
  if (parent->objectName() == "ClientArea" || parent->isWindow()) return QString();
  return parent->objectName();
}

// Checks every row of a design table against the widgets of window: kind, parent, caption,
// geometry; and that the controls that take focus come in the table's order along the focus
// chain.
template <class TRows>
void CheckControls(QWidget& window, const TRows& rows) {
  // Holds only the controls that accept Tab focus, in table row order.
  QStringList expectedFocusOrder;
  for (const auto& row : rows) {
    const QString name = Q(row.Name);
    auto* widget = window.findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QVERIFY2(IsOfKind(*widget, row.Kind), qPrintable(name));
    QCOMPARE(DesignParent(*widget), Q(row.Parent));
    QCOMPARE(CaptionOf(*widget), Q(row.Caption));
    QCOMPARE(widget->geometry(),
             QRect(row.Bounds.Left, row.Bounds.Top, row.Bounds.Width, row.Bounds.Height));
    // StrongFocus and TabFocus include the TabFocus bit; ClickFocus and NoFocus do not, so those
    // controls are left out of the order.
    if (widget->focusPolicy() & Qt::TabFocus) expectedFocusOrder << name;
  }
  QStringList focusOrder;
  // Walks the focus ring from the window until it comes back to it. Names not in the table are
  // skipped, and each name is counted only the first time it appears, so focusOrder is the table's
  // focusable names in chain order.
  QWidget* next = &window;
  do {
    next = next->nextInFocusChain();
    if (expectedFocusOrder.contains(next->objectName()) &&
        !focusOrder.contains(next->objectName())) {
      focusOrder << next->objectName();
    }
  } while (next != &window);
  // Passes only when Tab visits the focusable controls in the same order the table lists them.
  QCOMPARE(focusOrder, expectedFocusOrder);
}

}  // namespace

class TQuenzTest : public QObject {
  Q_OBJECT

 private:
  // All three are made fresh in init before each test function and dropped in cleanup, so no test
  // sees another's lists, messages or files.
  std::unique_ptr<TScriptedDialogs> FDialogs;
  std::unique_ptr<TQtQuenz> FWindow;
  std::unique_ptr<TTempFolder> FFolder;

  // Searches all descendants by object name, including the QActions under the menus. A missing
  // name stops the whole run with qFatal, because no reference can be returned.
  template <class T>
  T& Find(const char* name) {
    T* child = FWindow->findChild<T*>(QString::fromUtf8(name));
    if (child == nullptr) qFatal("no control named %s", name);
    return *child;
  }
  void Click(const char* button) { QTest::mouseClick(&Find<QPushButton>(button), Qt::LeftButton); }
  // The testing:: qualifier calls the free Lines, which this member hides.
  QStringList Lines(const char* list) { return testing::Lines(Find<QListWidget>(list)); }
  // trigger runs the action's handler without opening its menu.
  void Trigger(const char* item) { Find<QAction>(item).trigger(); }

 private slots:
  // The dialogs come first because the window is built with a reference to them. The window is
  // shown and exposed before each test, so geometry, focus and grabbed images come from a real
  // layout.
  void init() {
    FDialogs = std::make_unique<TScriptedDialogs>();
    FWindow = std::make_unique<TQtQuenz>(*FDialogs);
    FFolder = std::make_unique<TTempFolder>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
  }

  // The window goes first, since it holds a reference to FDialogs.
  void cleanup() {
    FWindow.reset();
    FDialogs.reset();
    FFolder.reset();
  }

  void WindowStandsAsTheTablesSay() {
    QCOMPARE(FWindow->objectName(), QString("Quenz"));
    QCOMPARE(FWindow->windowTitle(), QString("Furcadia Tolvane"));
    // min and max sizes being equal keeps the window fixed at this 620 x 247 client size.
    QCOMPARE(FWindow->centralWidget()->size(), QSize(620, 247));
    QCOMPARE(FWindow->minimumSize(), FWindow->maximumSize());
    QVERIFY(!(FWindow->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(FWindow->windowFlags() & Qt::WindowMinimizeButtonHint);
    CheckControls(*FWindow, QuenzControls());
    // The strip scrolls, and the scroll box shows the whole height of the groups.
    auto& scrollBox = Find<QScrollArea>("ScrollBox1");
    // A horizontal maximum above 0 means the strip is wider than the box. A viewport at least 181
    // pixels high shows the groups whole.
    QVERIFY(scrollBox.horizontalScrollBar()->maximum() > 0);
    QVERIFY(scrollBox.viewport()->height() >= 181);
    for (const auto& row : QuenzControls()) {
      if (row.Kind == TControlKind::SpinEdit) {
        // Every number box starts out showing "0".
        QCOMPARE(Find<TQtSpinEdit>(row.Name.c_str()).Text(), std::string("0"));
      }
    }
  }

  // The window shows our icon in every rendered size, from the program's own resources (the
  // test runs from the build folder, where nothing is installed).
  void WindowShowsTheProgramIcon() {
    // availableSizes must list each size itself, so the icon has a picture at that size instead of
    // a scaled one.
    const QIcon icon = FWindow->windowIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      const QString file =
          QStringLiteral(TOLVANE_SOURCE_DIR "/packaging/icons/furcadia-tolvane-%1.png").arg(size);
      // Compared premultiplied, as a pixmap holds it.
      const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
      // The file comes from the source tree through TOLVANE_SOURCE_DIR, so a missing PNG is
      // reported by its path.
      QVERIFY2(!expected.isNull(), qPrintable(file));
      QVERIFY(icon.availableSizes().contains(QSize(size, size)));
      // The pixmap is converted to the expected image's format first, so only the pixels are
      // compared.
      QCOMPARE(icon.pixmap(QSize(size, size)).toImage().convertToFormat(expected.format()),
               expected);
    }
  }

  void MenuStandsAsTheTableSays() {
    // Each row becomes "Name=Caption" in table order. Separators are shown as "-", so a separator
    // row needs "-" as its caption.
    QStringList expected;
    for (const auto& row : QuenzMenu()) expected << Q(row.Name) + "=" + Q(row.Caption);
    QStringList shown;
    for (QAction* menu : FWindow->menuBar()->actions()) {
      shown << menu->objectName() + "=" + menu->text();
      for (QAction* item : menu->menu()->actions()) {
        shown << item->objectName() + "=" + (item->isSeparator() ? "-" : item->text());
        // No menu item carries a keyboard shortcut.
        QVERIFY(item->shortcut().isEmpty());
      }
    }
    QCOMPARE(shown, expected);
  }

  void NumberBoxesTakeTypingAndArrows() {
    for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
      auto& oldNumber = Find<TQtSpinEdit>(editor.OldNumber);
      // A lone "-" stays in the box while typing, but once 7 follows it, "-7" ends as "0" in the
      // old-number box.
      Type(oldNumber, "-");
      QCOMPARE(oldNumber.Text(), std::string("-"));
      QTest::keyClicks(&oldNumber, "7");
      QCOMPARE(oldNumber.Text(), std::string("0"));
      // Stepping down from 0 leaves 0; the new-number box steps below 0 and back up.
      QTest::keyClick(&oldNumber, Qt::Key_Down);
      QCOMPARE(oldNumber.Text(), std::string("0"));
      auto& newNumber = Find<TQtSpinEdit>(editor.NewNumber);
      // Down from 0 gives -1, and two Ups give 1, so this box takes numbers below 0.
      QTest::keyClick(&newNumber, Qt::Key_Down);
      QCOMPARE(newNumber.Text(), std::string("-1"));
      QTest::keyClick(&newNumber, Qt::Key_Up);
      QTest::keyClick(&newNumber, Qt::Key_Up);
      QCOMPARE(newNumber.Value(), 1);
      // 2147483647 is the largest int; Up leaves it there instead of wrapping round to a negative
      // number.
      Type(newNumber, "2147483647");
      QTest::keyClick(&newNumber, Qt::Key_Up);
      QCOMPARE(newNumber.Text(), std::string("2147483647"));
    }
  }

  // The scrolling box is no tab stop: Shift+Tab from the first list reaches the button above, and
  // Tab comes back. A list box with focus shows it, also when it is empty.
  void KeyboardSkipsTheScrollBoxAndListsShowTheirFocus() {
    // The window is activated so the keys and focus changes below go to it.
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    QCOMPARE(Find<QScrollArea>("ScrollBox1").focusPolicy(), Qt::NoFocus);
    auto& list = Find<QListWidget>("ObjectList");
    QCOMPARE(list.count(), 0);
    // The empty, unfocused list is grabbed so that a different image after it gains focus shows
    // the focus is drawn even with no items.
    const QImage unfocused = list.grab().toImage();
    auto& button = Find<QWidget>("Button10");
    // Tab from Button10 must land on the list, skipping the scroll box between them.
    button.setFocus();
    // QTRY_VERIFY polls, since the focus change can arrive through events.
    QTRY_VERIFY(button.hasFocus());
    QTest::keyClick(&button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &list);
    QVERIFY(list.grab().toImage() != unfocused);
    QTest::keyClick(&list, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), &button);
  }

  void RuleEditorButtonsReachTheirHandlers() {
    for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
      // Both Add clicks make the same "12->-40" line, showing that duplicates are kept.
      Type(Find<TQtSpinEdit>(editor.OldNumber), "12");
      Type(Find<TQtSpinEdit>(editor.NewNumber), "-40");
      Click(editor.Add);
      Click(editor.Add);
      QCOMPARE(Lines(editor.List), (QStringList{"12->-40", "12->-40"}));
      auto& list = Find<QListWidget>(editor.List);
      // A click at the middle of the second row selects it, so Del removes one of the two equal
      // lines.
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                        list.visualItemRect(list.item(1)).center());
      Click(editor.Del);
      QCOMPARE(Lines(editor.List), QStringList{"12->-40"});
      // The one scripted Ok answers the confirmation Clr asks for, and the list is cleared.
      FDialogs->MessageAnswers = {TMessageResult::Ok};
      Click(editor.Clr);
      QCOMPARE(Lines(editor.List), QStringList{});
    }
    // One message per editor: the Clr confirmation each one showed.
    QCOMPARE(FDialogs->Messages.size(), RuleEditorDesigns().size());
  }

  void ProcessShowsTheResultsDialogAsTheTablesSay() {
    TRuleLists lists;
    lists[TLayerKind::Objects] = {"5->9"};
    FWindow->Quenz().SetRuleLists(lists);
    const std::string input = *FFolder / "in.map";
    const std::string output = *FFolder / "out.map";
    const std::string detailed = *FFolder / "details.txt";
    WriteFile(input, SmallMapBytes());
    // File requests are answered in the order the handler asks.
    FDialogs->FileAnswers = {input, output, detailed};
    QString memo;
    bool accepted = false;
    FDialogs->OnShowModal = [&](TResultForm& form) {
      auto* dialog = dynamic_cast<TQtResultForm*>(&form.View());
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->parentWidget(), FWindow.get());
      QCOMPARE(dialog->windowTitle(), QString("Tolvane Results"));
      QCOMPARE(dialog->size(), QSize(385, 285));
      QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
      dialog->show();
      CheckControls(*dialog, ResultFormControls());
      auto* memo1 = dialog->findChild<QPlainTextEdit*>("Memo1");
      QTest::keyClicks(memo1, "typed");  // the memo takes no typing
      memo = memo1->toPlainText();
      // Button1 and then OK are clicked, so both handlers run with the real widgets.
      QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
      QTest::mouseClick(dialog->findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
      accepted = dialog->result() == QDialog::Accepted;
    };
    Trigger("Process1");
    QCOMPARE(FDialogs->ModalShows.size(), 1u);
    QVERIFY(accepted);
    QVERIFY(memo.startsWith("==Furcadia Tolvane Summary==\nInput: " + Q(input)));
    // One cell changed by the one objects rule 5->9 on the small map.
    QVERIFY(memo.contains("\n5->9=1\n"));
    // The detailed log lines end in CR LF.
    QVERIFY(ReadFile(detailed).find("Object: 5->9 at 0,0\r\n") != std::string::npos);
    QVERIFY(std::filesystem::exists(output));
    QVERIFY(FDialogs->Messages.empty());
    // The results dialog is gone with the run.
    QVERIFY(FWindow->findChildren<QDialog*>().isEmpty());
  }

  void ToolsMenuShowsItsReportsInDialogsAsTheTablesSay() {
    TRuleLists lists;
    lists[TLayerKind::Objects] = {"5->9"};
    // The walls rule 5->300 gives the rule check a warning; the 44 it names equals 300 − 256.
    lists[TLayerKind::Walls] = {"5->300"};
    FWindow->Quenz().SetRuleLists(lists);
    const std::string map = *FFolder / "small.map";
    const std::string text = *FFolder / "report.txt";
    WriteFile(map, SmallMapBytes());
    std::vector<QString> memos;
    FDialogs->OnShowReport = [&](TReportForm& form) {
      auto* dialog = dynamic_cast<TQtReportForm*>(&form.View());
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->parentWidget(), FWindow.get());
      QCOMPARE(dialog->windowTitle(), Q(form.Design().Caption));
      QCOMPARE(dialog->size(), QSize(385, 285));
      dialog->show();
      CheckControls(*dialog, form.Controls());
      // The inventory and the check offer no action of their own.
      QCOMPARE(dialog->findChild<QPushButton*>(kReportActionButton), nullptr);
      memos.push_back(dialog->findChild<QPlainTextEdit*>("Memo1")->toPlainText());
      QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
      QTest::mouseClick(dialog->findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
      QCOMPARE(dialog->result(), int(QDialog::Accepted));
    };
    // Answers in the order asked: the text file for the check's save, then the map and the text
    // file again for the inventory, so the inventory's save overwrites the check's.
    FDialogs->FileAnswers = {text, map, text};
    Trigger("CheckRules1");
    Trigger("MapInventory1");
    QCOMPARE(FDialogs->Reports.size(), 2u);
    QCOMPARE(FDialogs->Reports[0].first, std::string("Rule Check"));
    QCOMPARE(memos.size(), 2u);
    QVERIFY(memos[0].startsWith("Walls, line 1: warning: walls rule \"5->300\" writes 44"));
    // The small map is 2 x 1 cells.
    QVERIFY(memos[1].startsWith("==Map Inventory: " + Q(map) + "==\nSize: 2 x 1\n"));
    QVERIFY(memos[1].contains("\n5=1 by 5->9\n"));
    // The last save wrote the inventory.
    QVERIFY(ReadFile(text).find("5=1 by 5->9\r\n") != std::string::npos);
    QVERIFY(FDialogs->Messages.empty());
    // Both report dialogs are destroyed once their handlers return.
    QVERIFY(FWindow->findChildren<QDialog*>().isEmpty());
  }

  // The example script under the example rules, in its report dialog as its table says: saved
  // renumbered with a click, after which the button is disabled and the memo tells the rewrite.
  // Then a script that cannot be read.
  void DragonSpeakReportSavesTheScriptRenumbered() {
    const std::string examples = TOLVANE_SOURCE_DIR "/examples/";
    // The example files come from the source tree.
    FWindow->Quenz().ReadSettingsFile(examples + "example.qnz");
    const std::string script = *FFolder / "example.ds";
    const std::string renumbered = *FFolder / "new.ds";
    const std::string original = ReadFile(examples + "example.ds");
    WriteFile(script, original);
    QString before;
    QString after;
    FDialogs->OnShowReport = [&](TReportForm& form) {
      auto* dialog = dynamic_cast<TQtReportForm*>(&form.View());
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->windowTitle(), QString("DragonSpeak"));
      QCOMPARE(dialog->size(), QSize(385, 285));
      dialog->show();
      CheckControls(*dialog, ReportFormControls());
      auto* button = dialog->findChild<QPushButton*>(kReportActionButton);
      auto* memo = dialog->findChild<QPlainTextEdit*>("Memo1");
      before = memo->toPlainText();
      // The focus is put on the button first, so the test can show it moves away once the button
      // is disabled.
      button->setFocus();
      QTest::mouseClick(button, Qt::LeftButton);
      QVERIFY(!button->isEnabled());
      QVERIFY(!button->hasFocus());
      after = memo->toPlainText();
      // The one message, the "Wrote" notice, belongs to the report dialog and not to the main
      // window.
      QCOMPARE(FDialogs->Messages.size(), 1u);
      QCOMPARE(TQtDialogs::WidgetOf(FDialogs->Messages[0].Parent), dialog);
      QTest::mouseClick(dialog->findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
      QCOMPARE(dialog->result(), int(QDialog::Accepted));
    };
    FDialogs->FileAnswers = {script, renumbered};
    Trigger("DragonSpeak1");
    QCOMPARE(FDialogs->Reports.size(), 1u);
    QCOMPARE(FDialogs->FileRequests[0].Filter, std::string(kOpenDialog4.Filter));
    QVERIFY(before.startsWith(Q(script) + ":5: note: indented comment"));
    QVERIFY(before.contains(Q(script) + ":7: warning: floors 1->20 in (0:2) parameter 1\n"));
    QVERIFY(after.contains(Q(script) + ":7: note: floors 1->20 in (0:2) parameter 1\n"));
    // rfind at position 0 returning 0 means the text starts with the given prefix.
    QCOMPARE(FDialogs->Messages[0].Text.rfind("Wrote \"" + renumbered + "\": ", 0), 0u);
    const std::string written = ReadFile(renumbered);
    QVERIFY(written.find("(0:2) When somebody moves into floor type 20,") != std::string::npos);
    // The renumbered file is exactly 3 bytes longer than the original.
    QCOMPARE(written.size(), original.size() + 3);
    QCOMPARE(ReadFile(script), original);

    // A script that cannot be read gives no report, only an error message on the main window.
    FDialogs->FileAnswers = {*FFolder / "missing.ds"};
    Trigger("DragonSpeak1");
    QCOMPARE(FDialogs->Reports.size(), 1u);
    QCOMPARE(FDialogs->Messages.size(), 2u);
    QCOMPARE(FDialogs->Messages[1].Icon, TMessageIcon::Error);
    QCOMPARE(TQtDialogs::WidgetOf(FDialogs->Messages[1].Parent), FWindow.get());
    QVERIFY(FWindow->findChildren<QDialog*>().isEmpty());
  }

  // The dialog where its table puts it, driven as a user drives it: a walls range past 255
  // refused with the dialog left open, then mended and taken as all to one; then Cancel.
  void AddRangeDialogStandsAsItsTableSaysAndAddsTheRange() {
    FDialogs->OnShowAddRange = [&](TAddRangeForm& form) {
      auto* dialog = dynamic_cast<TQtAddRangeForm*>(&form.View());
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->parentWidget(), FWindow.get());
      QCOMPARE(dialog->windowTitle(), QString("Add Range"));
      QCOMPARE(dialog->size(), QSize(390, 193));
      QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
      dialog->show();
      CheckControls(*dialog, AddRangeFormControls());
      const auto radio = [dialog](const char* name) {
        return dialog->findChild<QRadioButton*>(name);
      };
      const auto box = [dialog](const char* name) { return dialog->findChild<TQtSpinEdit*>(name); };
      QVERIFY(radio("RadioButton1")->isChecked());
      QVERIFY(radio(kShiftButton)->isChecked());
      // A click on the round button itself.
      QTest::mouseClick(radio("RadioButton3"), Qt::LeftButton, {}, QPoint(6, 8));
      QVERIFY(!radio("RadioButton1")->isChecked());
      Type(*box(kFirstNumberBox), "250");
      // 256 is past the walls' 0 to 255, so OK is refused and the dialog stays open with its
      // message.
      Type(*box(kLastNumberBox), "256");
      QTest::mouseClick(dialog->findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
      QVERIFY(dialog->isVisible());
      QCOMPARE(FDialogs->Messages.size(), 1u);
      QCOMPARE(TQtDialogs::WidgetOf(FDialogs->Messages[0].Parent), dialog);
      // The range 250 to 252 with new number 1 (Up from 0) as all to one gives the three rules
      // 250->1, 251->1 and 252->1.
      Type(*box(kLastNumberBox), "252");
      QTest::keyClick(box(kNewNumberBox), Qt::Key_Up);
      QTest::mouseClick(radio(kAllToOneButton), Qt::LeftButton, {}, QPoint(6, 8));
      QVERIFY(!radio(kShiftButton)->isChecked());
      QTest::mouseClick(dialog->findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
      QVERIFY(!dialog->isVisible());
    };
    Trigger("AddRange1");
    QCOMPARE(Lines("WallList"), (QStringList{"250->1", "251->1", "252->1"}));
    QCOMPARE(FDialogs->Messages.size(), 2u);
    QCOMPARE(FDialogs->Messages[0].Text,
             std::string("Old number 256 is outside the numbers of the walls (0 to 255)"));
    QCOMPARE(FDialogs->Messages[1].Text, std::string("Added 3 rules to the walls list."));
    // With Cancel, the second showing adds no rules and no message.
    FDialogs->OnShowAddRange = [](TAddRangeForm& form) {
      auto* dialog = dynamic_cast<TQtAddRangeForm*>(&form.View());
      dialog->show();
      QTest::mouseClick(dialog->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
      QVERIFY(!dialog->isVisible());
    };
    Trigger("AddRange1");
    QCOMPARE(FDialogs->AddRangeShows, 2);
    QCOMPARE(Lines("WallList").size(), 3);
    QCOMPARE(FDialogs->Messages.size(), 2u);
    QVERIFY(FWindow->findChildren<QDialog*>().isEmpty());
  }

  void MenuItemsReachTheirHandlers() {
    TRuleLists lists;
    lists[TLayerKind::Walls] = {"5->300"};
    FWindow->Quenz().SetRuleLists(lists);
    const std::string settings = *FFolder / "rules.qnz";
    // Save and load get the same path, and the lists are emptied between them, so WallList can
    // only come back from the file.
    FDialogs->FileAnswers = {settings, settings};
    Trigger("SaveSettings1");
    FWindow->Quenz().SetRuleLists(TRuleLists{});
    Trigger("LoadSettings1");
    QCOMPARE(Lines("WallList"), QStringList{"5->300"});
    Trigger("CommandLine1");
    Trigger("About1");
    // Only the help and the About box gave messages; saving and loading gave none.
    QCOMPARE(FDialogs->Messages.size(), 2u);
    QCOMPARE(FDialogs->Messages[0].Caption, std::string("Command Help"));
    QCOMPARE(FDialogs->Messages[1].Caption, std::string("About"));
    QCOMPARE(TQtDialogs::WidgetOf(FDialogs->Messages[1].Parent), FWindow.get());
    Trigger("Exit1");
    QVERIFY(!FWindow->isVisible());
  }

  // A filter is "name|patterns" pairs: ';' between patterns becomes a space and "*.*" becomes "*".
  void FileFiltersBecomeQtNameFilters() {
    QCOMPARE(TQtDialogs::ToNameFilters(kOpenDialog1.Filter),
             (QStringList{"Furcadia Map (*.map)", "All Files (*)"}));
    QCOMPARE(TQtDialogs::ToNameFilters("Text|*.txt;*.log|Any|*.*"),
             (QStringList{"Text (*.txt *.log)", "Any (*)"}));
    QCOMPARE(TQtDialogs::ToNameFilters(kOpenDialog4.Filter),
             (QStringList{"DragonSpeak (*.ds)", "All Files (*)"}));
  }
};

}  // namespace tolvane::testing

// QTEST_MAIN creates the application and runs each private slot with init before it and cleanup
// after it.
QTEST_MAIN(tolvane::testing::TQuenzTest)
#include "QuenzTest.moc"
