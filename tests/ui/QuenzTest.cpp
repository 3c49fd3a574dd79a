// Tests of the main window as a user works it: real widgets offscreen, clicks and typed text,
// dialogs answered by the scripted dialog layer, real files in a temporary folder.
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "Quenz.h"
#include "ResFormU1.h"
#include "ScriptedDialogs.h"
#include "SpinEdit.h"
#include "TestFiles.h"
#include "testing/TempFolder.h"

namespace tolvane::testing {

namespace {

// The names of one rule editor's controls.
struct TEditorNames {
  const char* List;
  const char* Add;
  const char* Del;
  const char* Clr;
  const char* OldNumber;
  const char* NewNumber;
};

constexpr TEditorNames kEditors[] = {
    {"ObjectList", "Button1", "Button2", "Button3", "SpinEdit1", "SpinEdit2"},
    {"FloorList", "Button4", "Button5", "Button6", "SpinEdit3", "SpinEdit4"},
    {"WallList", "Button7", "Button8", "Button9", "SpinEdit5", "SpinEdit6"},
    {"RegionList", "Button11", "Button12", "Button13", "SpinEdit7", "SpinEdit8"},
    {"EffectList", "Button14", "Button15", "Button16", "SpinEdit9", "SpinEdit10"},
};

QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int row = 0; row < list.count(); ++row) lines << list.item(row)->text();
  return lines;
}

// Replaces the text of a number box by typing it.
void Type(TSpinEdit& box, const QString& text) {
  box.selectAll();
  QTest::keyClick(&box, Qt::Key_Delete);
  QTest::keyClicks(&box, text);
}

}  // namespace

class TQuenzTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TScriptedDialogs> FDialogs;
  std::unique_ptr<TQuenz> FQuenz;
  std::unique_ptr<TTempFolder> FFolder;

  template <class T>
  T& Find(const char* name) {
    T* child = FQuenz->findChild<T*>(QString::fromUtf8(name));
    if (child == nullptr) qFatal("no control named %s", name);
    return *child;
  }
  void Click(const char* button) { QTest::mouseClick(&Find<QPushButton>(button), Qt::LeftButton); }
  QStringList Lines(const char* list) { return testing::Lines(Find<QListWidget>(list)); }
  void SetObjectRules(const TRuleList& lines) {
    TRuleLists lists;
    lists[TLayerKind::Objects] = lines;
    lists[TLayerKind::Floors] = {"2->4"};
    FQuenz->SetRuleLists(lists);
  }
  // Starts processing by the button or the menu item, as "button" or "menu" says.
  void StartProcess(const QString& how) {
    if (how == "button") {
      Click("Button10");
    } else {
      Find<QAction>("Process1").trigger();
    }
  }

 private slots:
  void init() {
    FDialogs = std::make_unique<TScriptedDialogs>();
    FQuenz = std::make_unique<TQuenz>(*FDialogs);
    FFolder = std::make_unique<TTempFolder>();
    FQuenz->show();
    QVERIFY(QTest::qWaitForWindowExposed(FQuenz.get()));
  }

  void cleanup() {
    FQuenz.reset();
    FDialogs.reset();
    FFolder.reset();
  }

  void WindowHasTheDesignedFrameAndStrip() {
    QCOMPARE(FQuenz->windowTitle(), QString("Furcadia Tolvane"));
    QCOMPARE(FQuenz->centralWidget()->size(), QSize(620, 247));
    QCOMPARE(FQuenz->minimumSize(), FQuenz->maximumSize());
    QVERIFY(!(FQuenz->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(FQuenz->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(Find<QWidget>("Button10").geometry(), QRect(246, 6, 99, 25));
    QCOMPARE(Find<QWidget>("ScrollBox1").geometry(), QRect(0, 41, 620, 206));
    const char* groups[] = {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5"};
    const char* captions[] = {"Objects", "Floors", "Walls", "Regions", "Effects"};
    for (int i = 0; i < 5; ++i) {
      auto& group = Find<QGroupBox>(groups[i]);
      QCOMPARE(group.geometry(), QRect(-1 + 205 * i, 0, 205, 181));
      QCOMPARE(group.title(), QString(captions[i]));
      QCOMPARE(Find<QWidget>(kEditors[i].List).parentWidget(), &group);
    }
    // The strip scrolls, and the scroll box shows the whole height of the groups.
    auto& scrollBox = Find<QScrollArea>("ScrollBox1");
    QVERIFY(scrollBox.horizontalScrollBar()->maximum() > 0);
    QVERIFY(scrollBox.viewport()->height() >= 181);
    for (int i = 0; i < 10; ++i) {
      const QString name = QString("SpinEdit%1").arg(i + 1);
      QCOMPARE(Find<TSpinEdit>(name.toUtf8().constData()).Text(), QString("0"));
    }
  }

  void AddWritesOldAndNewNumber_data() {
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("line");
    QTest::newRow("both zero") << "0"
                               << "0"
                               << "0->0";
    QTest::newRow("negative new number kept") << "5"
                                              << "-1"
                                              << "5->-1";
    QTest::newRow("lone minus counts as 0") << "-"
                                            << "3"
                                            << "0->3";
    QTest::newRow("beyond 32 bits counts as 0") << "2147483648"
                                                << "99999999999"
                                                << "0->0";
    QTest::newRow("largest numbers") << "2147483647"
                                     << "-2147483648"
                                     << "2147483647->-2147483648";
    QTest::newRow("leading zeros and hex read as numbers") << "007"
                                                           << "$C"
                                                           << "7->12";
  }

  void AddWritesOldAndNewNumber() {
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, line);
    // Every editor acts on its own list only.
    for (const TEditorNames& editor : kEditors) {
      Type(Find<TSpinEdit>(editor.OldNumber), oldText);
      Type(Find<TSpinEdit>(editor.NewNumber), newText);
      QCOMPARE(Find<TSpinEdit>(editor.OldNumber).Text(), oldText);
      Click(editor.Add);
      QCOMPARE(Lines(editor.List), QStringList{line});
      // The number boxes keep their values.
      QCOMPARE(Find<TSpinEdit>(editor.NewNumber).Text(), newText);
    }
    Click("Button1");
    QCOMPARE(Lines("ObjectList"), (QStringList{line, line}));
  }

  void TypingANegativeOldNumberTurnsItToZero() {
    for (const TEditorNames& editor : kEditors) {
      auto& oldNumber = Find<TSpinEdit>(editor.OldNumber);
      Type(oldNumber, "-");
      QCOMPARE(oldNumber.Text(), QString("-"));
      QTest::keyClicks(&oldNumber, "7");
      QCOMPARE(oldNumber.Text(), QString("0"));
      // Stepping down from 0 leaves 0; the new-number box steps below 0.
      QTest::keyClick(&oldNumber, Qt::Key_Down);
      QCOMPARE(oldNumber.Text(), QString("0"));
      auto& newNumber = Find<TSpinEdit>(editor.NewNumber);
      QTest::keyClick(&newNumber, Qt::Key_Down);
      QCOMPARE(newNumber.Text(), QString("-1"));
      QTest::keyClick(&newNumber, Qt::Key_Up);
      QTest::keyClick(&newNumber, Qt::Key_Up);
      QCOMPARE(newNumber.Value(), 1);
    }
  }

  void DelRemovesOnlyTheSelectedLine() {
    SetObjectRules({"1->2", "3->4", "5->6"});
    Click("Button2");  // nothing selected
    QCOMPARE(Lines("ObjectList"), (QStringList{"1->2", "3->4", "5->6"}));
    auto& list = Find<QListWidget>("ObjectList");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(1)).center());
    QCOMPARE(list.selectedItems().size(), 1);
    Click("Button2");
    QCOMPARE(Lines("ObjectList"), (QStringList{"1->2", "5->6"}));
    Click("Button2");  // the deletion left nothing selected
    QCOMPARE(Lines("ObjectList"), (QStringList{"1->2", "5->6"}));
    QCOMPARE(Lines("FloorList"), QStringList{"2->4"});
  }

  void ClrAsksAndClearsOnlyOnOk() {
    SetObjectRules({"1->2"});
    FDialogs->MessageAnswers = {TMessageResult::Cancel, TMessageResult::Ok};
    Click("Button3");
    QCOMPARE(Lines("ObjectList"), QStringList{"1->2"});
    Click("Button3");
    QCOMPARE(Lines("ObjectList"), QStringList{});
    QCOMPARE(Lines("FloorList"), QStringList{"2->4"});
    QCOMPARE(FDialogs->Messages.size(), 2u);
    for (const TShownMessage& message : FDialogs->Messages) {
      QCOMPARE(message.Caption, QString("Query"));
      QCOMPARE(message.Text, QString("Are you sure you want to clear the list?"));
      QCOMPARE(message.Icon, TMessageIcon::Question);
      QCOMPARE(message.Buttons, TMessageButtons::OkCancel);
    }
  }

  void ProcessCancelledRunsNothing() {
    SetObjectRules({"5->9"});
    const QString input = Q(*FFolder / "in.map");
    WriteFile(input.toStdString(), SmallMapBytes());
    FDialogs->FileAnswers = {""};  // cancelled at the open dialog
    Click("Button10");
    QCOMPARE(FDialogs->FileRequests.size(), 1u);
    FDialogs->FileAnswers = {input, ""};  // cancelled at the save dialog
    Click("Button10");
    QCOMPARE(FDialogs->FileRequests.size(), 3u);
    QCOMPARE(FDialogs->FileRequests[2].Kind, TFileDialogKind::Save);
    QVERIFY(FDialogs->ModalShows.empty());
    QVERIFY(FDialogs->Messages.empty());
    QCOMPARE(ReadFile(input.toStdString()), SmallMapBytes());
  }

  void WholeRunRenumbersAndSavesTheDetailedLog_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << "button";
    QTest::newRow("menu item") << "menu";
  }

  void WholeRunRenumbersAndSavesTheDetailedLog() {
    QFETCH(QString, how);
    SetObjectRules({"5->9"});
    const std::string input = *FFolder / "in.map";
    const std::string output = *FFolder / "out.map";
    const std::string detailed = *FFolder / "details.txt";
    WriteFile(input, SmallMapBytes());
    FDialogs->FileAnswers = {Q(input), Q(output), Q(detailed), Q(*FFolder / "no-such-folder/d.txt"),
                             ""};
    QStringList memo;
    bool parentIsWindow = false;
    bool centred = false;
    bool stayedOpen = false;
    FDialogs->OnShowModal = [&](QDialog& dialog) {
      parentIsWindow = dialog.parentWidget() == FQuenz.get();
      const QRect main = FQuenz->frameGeometry();
      centred = dialog.frameGeometry().topLeft() ==
                QPoint(main.left() + main.width() / 2 - dialog.frameGeometry().width() / 2,
                       main.top() + main.height() / 2 - dialog.frameGeometry().height() / 2);
      auto* memo1 = dialog.findChild<QPlainTextEdit*>("Memo1");
      QTest::keyClicks(memo1, "typed");  // the memo takes no typing
      memo = memo1->toPlainText().split('\n');
      auto* save = dialog.findChild<QPushButton*>("Button1");
      QTest::mouseClick(save, Qt::LeftButton);  // saves
      QTest::mouseClick(save, Qt::LeftButton);  // fails: the folder is missing
      QTest::mouseClick(save, Qt::LeftButton);  // cancelled
      stayedOpen = dialog.result() == 0;
      dialog.findChild<QPushButton*>("OkBtn")->click();
      return dialog.result();
    };
    StartProcess(how);

    QCOMPARE(FDialogs->ModalShows, std::vector<QString>{"Tolvane Results"});
    QVERIFY(parentIsWindow);
    QVERIFY(centred);
    QVERIFY(stayedOpen);
    std::string expectedMap = SmallMapBytes();
    expectedMap[SmallMapObjectOffset()] = '\x09';
    expectedMap[SmallMapObjectOffset() - 4 + 2] = '\x04';  // floor of the second cell: 2->4
    QCOMPARE(ReadFile(output), expectedMap);
    QCOMPARE(memo, (QStringList{"==Furcadia Tolvane Summary==", "Input: " + Q(input),
                                "Output: " + Q(output), "", "==Objects==", "5->9=1", "",
                                "==Floors==", "2->4=1", "", "==Walls==", "", "==Regions==", "",
                                "==Effects==", "", "==Log End=="}));
    QCOMPARE(ReadFile(detailed),
             std::string("==Furcadia Tolvane Detailed Log==\r\n\r\nObject: 5->9 at 0,0\r\n"
                         "Floor: 2->4 @ 2,0\r\n"));
    // The failed save showed the common error box; the dialog stayed open for the next try.
    QCOMPARE(FDialogs->Messages.size(), 1u);
    QCOMPARE(FDialogs->Messages[0].Caption, QString("Furcadia Tolvane"));
    QVERIFY(FDialogs->Messages[0].Text.startsWith("Cannot create file \""));
    QCOMPARE(FDialogs->Messages[0].Icon, TMessageIcon::Error);
    // The open and save dialogs of the map, then the results dialog's save dialog, which offers
    // the name chosen last within this dialog.
    const std::vector<TFileRequest>& requests = FDialogs->FileRequests;
    QCOMPARE(requests.size(), 5u);
    QCOMPARE(requests[0].NameFilters, (QStringList{"Furcadia Map (*.map)", "All Files (*)"}));
    QCOMPARE(requests[0].DefaultSuffix, QString("map"));
    QCOMPARE(requests[2].NameFilters, (QStringList{"Text File (*.txt)", "All Files (*)"}));
    QCOMPARE(requests[2].DefaultSuffix, QString("txt"));
    QCOMPARE(requests[2].FileName, QString());
    QCOMPARE(requests[3].FileName, Q(detailed));
    // The results dialog is gone with the run.
    QVERIFY(FQuenz->findChildren<QDialog*>().isEmpty());
  }

  void FailingRunShowsTheErrorBoxAndKeepsTheLists_data() {
    QTest::addColumn<QString>("objectRule");
    QTest::addColumn<bool>("inputExists");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad rule line") << "12 ->40" << true << "''12 '' is not a valid integer value.";
    QTest::newRow("missing input map") << "5->9" << false << "Cannot open file \"%1\". ";
  }

  void FailingRunShowsTheErrorBoxAndKeepsTheLists() {
    QFETCH(QString, objectRule);
    QFETCH(bool, inputExists);
    QFETCH(QString, message);
    SetObjectRules({objectRule.toStdString(), "7->8"});
    const TRuleLists before = FQuenz->RuleLists();
    const std::string input = *FFolder / "in.map";
    const std::string output = *FFolder / "out.map";
    if (inputExists) WriteFile(input, SmallMapBytes());
    FDialogs->FileAnswers = {Q(input), Q(output)};
    Click("Button10");

    QCOMPARE(FDialogs->Messages.size(), 1u);
    const TShownMessage& shown = FDialogs->Messages[0];
    QCOMPARE(shown.Caption, QString("Furcadia Tolvane"));
    QCOMPARE(shown.Icon, TMessageIcon::Error);
    QCOMPARE(shown.Buttons, TMessageButtons::Ok);
    if (inputExists) {
      QCOMPARE(shown.Text, message);
    } else {
      QVERIFY2(shown.Text.startsWith(message.arg(Q(input))), qPrintable(shown.Text));
      QVERIFY(shown.Text.endsWith('.'));
    }
    QVERIFY(FDialogs->ModalShows.empty());
    QVERIFY(!std::filesystem::exists(output));
    QVERIFY(FQuenz->RuleLists() == before);
    QVERIFY(FQuenz->isVisible());
  }

  void LoadThenSaveSettingsRoundTrips() {
    TRuleLists lists;
    lists[TLayerKind::Objects] = {"1->2", "1->2", "", "word"};
    lists[TLayerKind::Walls] = {"5->300"};
    lists[TLayerKind::Effects] = {"-1->7"};
    const std::string first = *FFolder / "first.qnz";
    const std::string second = *FFolder / "second.qnz";
    FQuenz->SetRuleLists(lists);
    FDialogs->FileAnswers = {Q(first), Q(first), Q(second)};
    Find<QAction>("SaveSettings1").trigger();
    FQuenz->SetRuleLists(TRuleLists{});
    Find<QAction>("LoadSettings1").trigger();
    QVERIFY(FQuenz->RuleLists() == lists);
    QCOMPARE(Lines("ObjectList"), (QStringList{"1->2", "1->2", "", "word"}));
    Find<QAction>("SaveSettings1").trigger();
    QCOMPARE(ReadFile(second), ReadFile(first));

    const std::vector<TFileRequest>& requests = FDialogs->FileRequests;
    QCOMPARE(requests[0].Kind, TFileDialogKind::Save);
    QCOMPARE(requests[0].NameFilters, (QStringList{"Tolvane Project (*.qnz)", "All Files (*)"}));
    QCOMPARE(requests[0].DefaultSuffix, QString("qnz"));
    QCOMPARE(requests[1].Kind, TFileDialogKind::Open);
    QCOMPARE(requests[2].FileName, Q(first));  // offered again
    QVERIFY(FDialogs->Messages.empty());
  }

  void LoadingAMissingSettingsFileEmptiesTheLists() {
    SetObjectRules({"1->2"});
    FDialogs->FileAnswers = {Q(*FFolder / "missing.qnz")};
    Find<QAction>("LoadSettings1").trigger();
    QCOMPARE(FDialogs->Messages.size(), 1u);
    QVERIFY(FDialogs->Messages[0].Text.startsWith("Cannot open file"));
    QVERIFY(FQuenz->RuleLists() == TRuleLists{});
  }

  void AboutShowsNameAndVersion() {
    Find<QAction>("About1").trigger();
    QCOMPARE(FDialogs->Messages.size(), 1u);
    QCOMPARE(FDialogs->Messages[0].Caption, QString("About"));
    QCOMPARE(FDialogs->Messages[0].Text, QString("Furcadia Tolvane\nVersion 1.20"));
    QCOMPARE(FDialogs->Messages[0].Icon, TMessageIcon::Information);
    QCOMPARE(FDialogs->Messages[0].Buttons, TMessageButtons::Ok);
  }

  void ExitClosesTheWindow() {
    Find<QAction>("Exit1").trigger();
    QVERIFY(!FQuenz->isVisible());
  }
};

}  // namespace tolvane::testing

QTEST_MAIN(tolvane::testing::TQuenzTest)
#include "QuenzTest.moc"
