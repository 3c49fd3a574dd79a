// Tests of the program's start with a display: batch jobs with and without "/s" handled while the
// main window is created, before the event loop runs for real. The dialogs are answered by the
// scripted dialog layer; the start-up boxes and the handling itself are tested in the core.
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

#include "QtQuenz.h"
#include "TestFiles.h"
#include "WindowApplication.h"
#include "testing/ScriptedDialogs.h"
#include "window/ResFormU1.h"

namespace tolvane::testing {

namespace {

TQtQuenz* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "Quenz") return static_cast<TQtQuenz*>(widget);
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
  int Run(const std::vector<std::string>& args, std::function<void(TQtQuenz*)> inspect) {
    QTimer inspection;
    inspection.setSingleShot(true);
    QObject::connect(&inspection, &QTimer::timeout, [inspect] {
      TQtQuenz* quenz = MainWindow();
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
    WriteFile(FSettings, kSmallSettingsText);
    WriteFile(FInput, SmallMapBytes());
  }

  void cleanup() { FFolder.reset(); }

  void BatchJobShowsTheResultsThenTheWindowWithTheLoadedLists() {
    bool windowHiddenDuringResults = false;
    bool centredOnScreen = false;
    FDialogs.OnShowModal = [&](TResultForm& form) {
      auto& dialog = dynamic_cast<QDialog&>(form.View());
      windowHiddenDuringResults = !dialog.parentWidget()->isVisible();
      // The window has no place yet, so the results are centred on the screen.
      const QPoint offset =
          dialog.frameGeometry().center() - dialog.screen()->availableGeometry().center();
      centredOnScreen = offset.manhattanLength() <= 2;
    };
    QStringList objects;
    bool visible = false;
    int scroll = -1;
    const int status = Run({FSettings, FInput, FOutput}, [&](TQtQuenz* quenz) {
      QVERIFY(quenz != nullptr);
      visible = quenz->isVisible();
      auto* list = quenz->findChild<QListWidget*>("ObjectList");
      for (int row = 0; row < list->count(); ++row) objects << list->item(row)->text();
      scroll = quenz->findChild<QScrollArea*>("ScrollBox1")->horizontalScrollBar()->value();
    });
    QCOMPARE(status, 0);
    QVERIFY(!FTimedOut);
    QCOMPARE(FDialogs.ModalShows.size(), 1u);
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
    const int status = Run({"/s", "/l", FSettings, FInput, FOutput, log}, [](TQtQuenz*) {});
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
    const int status = Run(args, [&](TQtQuenz* quenz) {
      QVERIFY(quenz != nullptr);
      visible = quenz->isVisible();
      auto* list = quenz->findChild<QListWidget*>("ObjectList");
      for (int row = 0; row < list->count(); ++row) objects << list->item(row)->text();
    });
    QCOMPARE(status, 1);  // once the window is closed, a script sees the failure
    QVERIFY(!FTimedOut);
    QVERIFY(visible);
    QCOMPARE(objects, QStringList{"5->9"});  // the settings file was loaded before the run failed
    QCOMPARE(FDialogs.Messages.size(), 1u);
    QCOMPARE(FDialogs.Messages[0].Caption, std::string("Furcadia Tolvane"));
    QCOMPARE(FDialogs.Messages[0].Icon, TMessageIcon::Error);
    QVERIFY(
        Q(FDialogs.Messages[0].Text).startsWith("Cannot open file \"" + Q(args[args.size() - 2])));
    QVERIFY(FDialogs.ModalShows.empty());
    QVERIFY(!std::filesystem::exists(FOutput));
  }
};

}  // namespace tolvane::testing

QTEST_MAIN(tolvane::testing::TStartupTest)
#include "StartupTest.moc"
