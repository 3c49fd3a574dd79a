// Tests of the program's start with a display: the command line handled while the main window is
// created, batch jobs with and without "/s", the boxes of the start-up, and the help from the
// menu. The event loop runs for real; the dialogs are answered by the scripted dialog layer.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "Quenz.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "WindowApplication.h"
#include "app/CommandLine.h"
#include "testing/TempFolder.h"

namespace tolvane::testing {

namespace {

constexpr const char* kSettingsText =
    "QUENZ1\r\nTolvane 1.20\r\n<Objects>\r\n5->9\r\n<END>\r\n<Floors>\r\n2->4\r\n<END>\r\n";

TQuenz* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "Quenz") return static_cast<TQuenz*>(widget);
  }
  return nullptr;
}

// Records whether the main window was ever shown.
class TShowWatcher : public QObject {
 public:
  bool Shown = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == "Quenz") Shown = true;
    return false;
  }
};

}  // namespace

class TStartupTest : public QObject {
  Q_OBJECT

 private:
  TScriptedDialogs FDialogs;
  std::unique_ptr<TTempFolder> FFolder;
  std::string FSettings;
  std::string FInput;
  std::string FOutput;

  bool FTimedOut = false;

  // Runs the window application with args. Once the event loop runs, inspect is called with the
  // main window (null when there is none) and a visible window is closed, which ends the loop. A
  // guard ends a loop that nothing else ends and sets FTimedOut, so a fault fails the test
  // instead of hanging it.
  int Run(const std::vector<std::string>& args, std::function<void(TQuenz*)> inspect) {
    QTimer inspection;
    inspection.setSingleShot(true);
    QObject::connect(&inspection, &QTimer::timeout, [inspect] {
      TQuenz* quenz = MainWindow();
      inspect(quenz);
      if (quenz != nullptr && quenz->isVisible()) quenz->close();
    });
    inspection.start(0);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [this] {
      FTimedOut = true;
      QCoreApplication::exit();
    });
    guard.start(20000);
    return RunMainWindow(FDialogs, args);
  }

 private slots:
  void init() {
    FDialogs = TScriptedDialogs();
    FTimedOut = false;
    FFolder = std::make_unique<TTempFolder>();
    FSettings = *FFolder / "a.qnz";
    FInput = *FFolder / "in.map";
    FOutput = *FFolder / "out.map";
    WriteFile(FSettings, kSettingsText);
    WriteFile(FInput, SmallMapBytes());
  }

  void cleanup() { FFolder.reset(); }

  void BatchJobShowsTheResultsThenTheWindowWithTheLoadedLists() {
    bool windowHiddenDuringResults = false;
    bool centredOnScreen = false;
    FDialogs.OnShowModal = [&](QDialog& dialog) {
      windowHiddenDuringResults = !dialog.parentWidget()->isVisible();
      // The window has no place yet, so the results are centred on the screen.
      const QPoint offset =
          dialog.frameGeometry().center() - dialog.screen()->availableGeometry().center();
      centredOnScreen = offset.manhattanLength() <= 2;
      return QDialog::Accepted;
    };
    QStringList objects;
    bool visible = false;
    int scroll = -1;
    const int status = Run({FSettings, FInput, FOutput}, [&](TQuenz* quenz) {
      QVERIFY(quenz != nullptr);
      visible = quenz->isVisible();
      auto* list = quenz->findChild<QListWidget*>("ObjectList");
      for (int row = 0; row < list->count(); ++row) objects << list->item(row)->text();
      scroll = quenz->findChild<QScrollArea*>("ScrollBox1")->horizontalScrollBar()->value();
    });
    QCOMPARE(status, 0);
    QVERIFY(!FTimedOut);
    QCOMPARE(FDialogs.ModalShows, std::vector<QString>{"Tolvane Results"});
    QVERIFY(windowHiddenDuringResults);
    QVERIFY(centredOnScreen);
    QVERIFY(visible);
    QCOMPARE(objects, QStringList{"5->9"});
    QCOMPARE(scroll, 0);
    QVERIFY(std::filesystem::exists(FOutput));
    QVERIFY(FDialogs.Messages.empty());
  }

  void SilentBatchJobEndsWithoutAnyDialog() {
    TShowWatcher watcher;
    qApp->installEventFilter(&watcher);
    const std::string log = *FFolder / "log.txt";
    const int status = Run({"/s", "/l", FSettings, FInput, FOutput, log}, [](TQuenz*) {});
    qApp->removeEventFilter(&watcher);
    QCOMPARE(status, 0);
    QVERIFY(!FTimedOut);
    QVERIFY(!watcher.Shown);
    QVERIFY(FDialogs.ModalShows.empty());
    QVERIFY(FDialogs.Messages.empty());
    QVERIFY(std::filesystem::exists(FOutput));
    QVERIFY(ReadFile(log).find("5->9=1\r\n") != std::string::npos);
    // The queued release took the window with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(MainWindow(), nullptr);
  }

  void FailingBatchJobShowsTheErrorBoxAndTheWindowOpens_data() {
    QTest::addColumn<bool>("silent");
    QTest::newRow("with results") << false;
    QTest::newRow("silent") << true;
  }

  void FailingBatchJobShowsTheErrorBoxAndTheWindowOpens() {
    QFETCH(bool, silent);
    std::vector<std::string> args = {FSettings, *FFolder / "missing.map", FOutput};
    if (silent) args.insert(args.begin(), "/s");
    bool visible = false;
    QStringList objects;
    const int status = Run(args, [&](TQuenz* quenz) {
      QVERIFY(quenz != nullptr);
      visible = quenz->isVisible();
      auto* list = quenz->findChild<QListWidget*>("ObjectList");
      for (int row = 0; row < list->count(); ++row) objects << list->item(row)->text();
    });
    QCOMPARE(status, 0);
    QVERIFY(!FTimedOut);
    QVERIFY(visible);
    QCOMPARE(objects, QStringList{"5->9"});  // the settings file was loaded before the run failed
    QCOMPARE(FDialogs.Messages.size(), 1u);
    QCOMPARE(FDialogs.Messages[0].Caption, QString("Furcadia Tolvane"));
    QCOMPARE(FDialogs.Messages[0].Icon, TMessageIcon::Error);
    QVERIFY(FDialogs.Messages[0].Text.startsWith("Cannot open file \"" + Q(args[args.size() - 2])));
    QVERIFY(FDialogs.ModalShows.empty());
    QVERIFY(!std::filesystem::exists(FOutput));
  }

  void StartUpBoxes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    const QString help = Q(HelpText());
    QTest::newRow("/?") << QStringList{"/?", "a.qnz", "in.map", "out.map"} << help
                        << int(TMessageIcon::Information);
    QTest::newRow("incomplete") << QStringList{"/s", "a.qnz", "in.map"} << help
                                << int(TMessageIcon::Information);
    QTest::newRow("option after a file name")
        << QStringList{"a.qnz", "in.map", "out.map", "/s"} << Q(ParameterErrorText())
        << int(TMessageIcon::Error);
  }

  void StartUpBoxes() {
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    QFETCH(int, icon);
    std::vector<std::string> arguments;
    for (const QString& arg : args) arguments.push_back(arg.toStdString());
    TQuenz quenz(FDialogs, arguments);
    QCOMPARE(FDialogs.Messages.size(), 1u);
    QCOMPARE(FDialogs.Messages[0].Caption, QString("Furcadia Tolvane"));
    QCOMPARE(FDialogs.Messages[0].Text, text);
    QCOMPARE(int(FDialogs.Messages[0].Icon), icon);
    QCOMPARE(FDialogs.Messages[0].Buttons, TMessageButtons::Ok);
    QVERIFY(!quenz.Released());
    QVERIFY(quenz.RuleLists() == TRuleLists{});
  }

  void CommandLineMenuShowsTheCommandHelp() {
    TQuenz quenz(FDialogs);
    quenz.findChild<QAction*>("CommandLine1")->trigger();
    QCOMPARE(FDialogs.Messages.size(), 1u);
    QCOMPARE(FDialogs.Messages[0].Caption, QString("Command Help"));
    QCOMPARE(FDialogs.Messages[0].Text, Q(HelpText()));
    QCOMPARE(FDialogs.Messages[0].Icon, TMessageIcon::Information);
    QCOMPARE(FDialogs.Messages[0].Buttons, TMessageButtons::Ok);
  }
};

}  // namespace tolvane::testing

QTEST_MAIN(tolvane::testing::TStartupTest)
#include "StartupTest.moc"
