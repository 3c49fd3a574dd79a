// Tests of the real Qt dialog layer: file dialogs set up as the design tables say, a save dialog
// that refuses a name in a folder that does not exist, and boxes shown at start-up centred on the
// screen. Offscreen; the modal boxes are answered by a timer, as a user would.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "QtDialogs.h"
#include "QtQuenz.h"
#include "TestFiles.h"
#include "window/FileDialog.h"
#include "window/QuenzDesign.h"
#include "window/ReportFormDesign.h"
#include "window/ResultFormDesign.h"

namespace tolvane::testing {

namespace {

// Calls answer with the first modal box or dialog that opens, from inside its event loop.
void AnswerNextModal(std::function<void(QWidget&)> answer) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      answer(*modal);
    }
  });
  timer->start(10);
}

}  // namespace

class TDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void FileDialogsAreSetUpAsTheTablesSay_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < 7; ++i) QTest::newRow(QByteArray::number(i)) << i;
  }

  void FileDialogsAreSetUpAsTheTablesSay() {
    QFETCH(int, index);
    const TFileDialogDesign* designs[] = {&kOpenDialog1,      &kSaveDialog1, &kOpenDialog2,
                                          &kSaveDialog2,      &kOpenDialog3, &kResultSaveDialog1,
                                          &kReportSaveDialog1};
    const TFileDialogDesign& design = *designs[index];
    TFileRequest request = FileRequestOf(design);
    request.SelectedFilter = 1;
    const std::unique_ptr<QFileDialog> dialog = TQtDialogs::CreateFileDialog(nullptr, request);

    const bool save = design.Kind == TFileDialogKind::Save;
    QCOMPARE(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const bool several = (design.Options & kAllowMultiSelect) != 0;
    QCOMPARE(dialog->fileMode(), save      ? QFileDialog::AnyFile
                                 : several ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile);
    QCOMPARE(dialog->testOption(QFileDialog::DontConfirmOverwrite), !save);
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(dialog->nameFilters(), TQtDialogs::ToNameFilters(design.Filter));
    QCOMPARE(dialog->nameFilters().size(), 2);
    QVERIFY(dialog->nameFilters()[1].startsWith("All Files"));
    QCOMPARE(dialog->selectedNameFilter(), dialog->nameFilters()[1]);
    QCOMPARE(dialog->defaultSuffix(), QString::fromUtf8(design.DefaultExt));
    QVERIFY(dialog->windowTitle().isEmpty() || !dialog->windowTitle().contains("Tolvane"));
  }

  void SaveDialogRefusesANameInAMissingFolderAndStaysOpen() {
    TTempFolder folder;
    TFileRequest request = FileRequestOf(kSaveDialog1);
    const std::unique_ptr<QFileDialog> dialog = TQtDialogs::CreateFileDialog(nullptr, request);
    dialog->setDirectory(Q(folder.Path().string()));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name != nullptr);

    name->setText("no-such-folder/out.map");
    QString refusal;
    AnswerNextModal([&](QWidget& box) {
      refusal = static_cast<QMessageBox&>(box).text();
      box.close();
    });
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(refusal.contains("does not exist"));
    QVERIFY(refusal.contains("no-such-folder"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->result(), 0);

    name->setText("out");
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->selectedFiles(), QStringList{Q(folder / "out.map")});
  }

  // "Process a Map" takes several maps in its open dialog, then their folder in a folder dialog.
  void SeveralMapsAndTheirFolderAreChosenInQtsDialogs() {
    TTempFolder folder;
    WriteFile(folder / "a.map", "a");
    WriteFile(folder / "b.map", "b");
    QDir(Q(folder.Path().string())).mkdir("new");
    TQtDialogs dialogs;
    TFileRequest request = FileRequestOf(kOpenDialog1);
    request.FileName = folder / "a.map";
    AnswerNextModal([](QWidget& dialog) {
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      name->setText("\"a.map\" \"b.map\"");
      QTest::keyClick(name, Qt::Key_Return);
    });
    TFileChoice choice;
    QVERIFY(dialogs.ChooseFile(nullptr, request, choice));
    QCOMPARE(choice.FileNames.size(), std::size_t{2});
    QCOMPARE(Q(choice.FileName), Q(folder / "a.map"));
    QCOMPARE(Q(choice.FileNames[1]), Q(folder / "b.map"));

    QStringList shown;
    AnswerNextModal([&](QWidget& dialog) {
      auto& files = static_cast<QFileDialog&>(dialog);
      shown << QString::number(files.fileMode())
            << QString::number(files.testOption(QFileDialog::ShowDirsOnly));
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      name->setText("new");
      QTest::keyClick(name, Qt::Key_Return);
    });
    std::string chosen = folder.Path().string();
    QVERIFY(dialogs.ChooseFolder(nullptr, chosen));
    QCOMPARE(shown, (QStringList{QString::number(QFileDialog::Directory), "1"}));
    QCOMPARE(QDir(Q(chosen)), QDir(Q(folder / "new")));
    // Cancelled, the folder stays as it was.
    AnswerNextModal([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    QVERIFY(!dialogs.ChooseFolder(nullptr, chosen));
    QCOMPARE(QDir(Q(chosen)), QDir(Q(folder / "new")));
  }

  // The help box, the parameter error box and a failed batch job's error box come before the
  // main window has a place: they are centred on the screen.
  void StartUpBoxesAreCentredOnTheScreen_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("help") << QStringList{"/?"};
    QTest::newRow("parameter error") << QStringList{"a.qnz", "in.map", "out.map", "/s"};
    QTest::newRow("failed batch job") << QStringList{"/s", "missing.qnz", "in.map", "out.map"};
  }

  void StartUpBoxesAreCentredOnTheScreen() {
    QFETCH(QStringList, args);
    std::vector<std::string> arguments;
    for (const QString& arg : args) arguments.push_back(arg.toStdString());
    QPoint offset(9999, 9999);
    AnswerNextModal([&](QWidget& box) {
      offset = box.frameGeometry().center() - box.screen()->availableGeometry().center();
      box.close();
    });
    TQtDialogs dialogs;
    TQtQuenz window(dialogs, arguments);
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QString("off by %1, %2").arg(offset.x()).arg(offset.y())));
  }

  // Once the window is shown, its boxes belong to it.
  void BoxesOfAShownWindowBelongToIt() {
    TQtDialogs dialogs;
    TQtQuenz window(dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* parent = nullptr;
    AnswerNextModal([&](QWidget& box) {
      parent = box.parentWidget();
      box.close();
    });
    window.Quenz().About1Click();
    QCOMPARE(parent, &window);
  }
};

}  // namespace tolvane::testing

QTEST_MAIN(tolvane::testing::TDialogsTest)
#include "DialogsTest.moc"
