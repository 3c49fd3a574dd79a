// Renders the main window (at both ends of its strip of rule editors), a filled results dialog,
// the results dialog of several maps, the workbench's report dialogs and its "Add Range" dialog to
// PNG files in the folder given as the only argument. Run it on Qt's offscreen platform; the
// pictures are the pixels a screen would show inside the window frames. They show the files a
// reader finds in examples/: the rules of example.qnz, runs on example.map, and example.ds.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdio>
#include <filesystem>

#include "QtQuenz.h"
#include "TestFiles.h"
#include "UiFont.h"
#include "testing/PictureRules.h"
#include "testing/ScriptedDialogs.h"
#include "window/AddRangeForm.h"
#include "window/AddRangeFormDesign.h"
#include "window/AddRangeFormView.h"
#include "window/ReportForm.h"
#include "window/ResFormU1.h"
#include "window/SpinEdit.h"

namespace tolvane::testing {
namespace {

bool Save(QWidget& widget, const QDir& folder, const char* name) {
  const QString path = folder.filePath(QString::fromUtf8(name));
  if (!widget.grab().save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

int Render(const QDir& folder) {
  TScriptedDialogs dialogs;
  TQtQuenz quenz(dialogs);
  const std::string examples = TOLVANE_SOURCE_DIR "/examples/";
  quenz.Quenz().ReadSettingsFile(examples + "example.qnz");
  quenz.show();
  QApplication::processEvents();
  bool saved = Save(quenz, folder, "main-window.png");
  QScrollBar* strip = quenz.findChild<QScrollArea*>("ScrollBox1")->horizontalScrollBar();
  strip->setValue(strip->maximum());
  QApplication::processEvents();
  saved = Save(quenz, folder, "main-window-scrolled.png") && saved;
  strip->setValue(0);

  // A real run on a small map fills the results dialog, which is pictured while it is shown.
  // The files are named relative to a temporary working folder, so the summary reads the same
  // on every rendering.
  TTempFolder temp;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(temp.Path().string()));
  WriteFile("example.map", ReadFile(examples + "example.map"));
  // Each run pictures its results dialog, shown, under name.
  const auto pictureResultsAs = [&](const char* name) {
    dialogs.OnShowModal = [&saved, &folder, name](TResultForm& form) {
      auto& dialog = dynamic_cast<QDialog&>(form.View());
      dialog.show();
      QApplication::processEvents();
      saved = Save(dialog, folder, name) && saved;
      dialog.accept();
    };
  };
  dialogs.FileAnswers = {"example.map", "example-new.map"};
  pictureResultsAs("results-dialog.png");
  quenz.Quenz().Process1Click();

  // Several maps chosen at once, into a folder: one results dialog for all of them.
  WriteFile("example-copy.map", ReadFile(examples + "example.map"));
  QDir().mkdir("new");
  dialogs.FileAnswers = {"example.map\nexample-copy.map", "new"};
  pictureResultsAs("results-several-maps.png");
  quenz.Quenz().Process1Click();

  // The workbench's dialogs on the example files: the inventory of the example map with the
  // example rules, and the check of those rules with a few a maker might get wrong.
  quenz.Quenz().ReadSettingsFile(std::string(TOLVANE_EXAMPLES) + "/example.qnz");
  const char* reportPicture = "map-inventory.png";
  dialogs.OnShowReport = [&](TReportForm& form) {
    auto& dialog = dynamic_cast<QDialog&>(form.View());
    dialog.show();
    QApplication::processEvents();
    saved = Save(dialog, folder, reportPicture) && saved;
    dialog.accept();
  };
  dialogs.FileAnswers = {"example.map"};
  quenz.Quenz().MapInventory1Click();
  TRuleLists lists = quenz.Quenz().RuleLists();
  AddDoubtfulRules(lists);
  quenz.Quenz().SetRuleLists(lists);
  reportPicture = "rule-check.png";
  quenz.Quenz().CheckRules1Click();
  // The report of the example script under the example rules, before it is saved renumbered.
  quenz.Quenz().ReadSettingsFile(examples + "example.qnz");
  WriteFile("example.ds", ReadFile(examples + "example.ds"));
  reportPicture = "dragonspeak.png";
  dialogs.FileAnswers = {"example.ds"};
  quenz.Quenz().DragonSpeak1Click();
  QDir::setCurrent(previous);
  if (dialogs.Reports.size() != 3) {
    std::fprintf(stderr, "the workbench did not show its reports\n");
    return 1;
  }
  if (dialogs.ModalShows.size() != 2 || !dialogs.Messages.empty()) {
    std::fprintf(stderr, "the run did not show its results\n");
    return 1;
  }

  // The "Add Range" dialog as a maker fills it to move a block of objects up by 100; cancelled.
  dialogs.OnShowAddRange = [&](TAddRangeForm& form) {
    form.View().SpinEdit(kFirstNumberBox).SetValue(2400);
    form.View().SpinEdit(kLastNumberBox).SetValue(2699);
    form.View().SpinEdit(kNewNumberBox).SetValue(2500);
    auto& dialog = dynamic_cast<QDialog&>(form.View());
    dialog.show();
    QApplication::processEvents();
    saved = Save(dialog, folder, "add-range.png") && saved;
    dialog.reject();
  };
  quenz.Quenz().AddRange1Click();
  if (dialogs.AddRangeShows != 1 || !dialogs.Messages.empty()) {
    std::fprintf(stderr, "the Add Range dialog was not shown\n");
    return 1;
  }
  return saved ? 0 : 1;
}

}  // namespace
}  // namespace tolvane::testing

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setFont(tolvane::UiFont());
  if (argc != 2) {
    std::fprintf(stderr, "usage: RenderScreenshots FOLDER\n");
    return 2;
  }
  const QDir folder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
  if (!QDir().mkpath(folder.path())) return 1;
  return tolvane::testing::Render(folder);
}
