// Renders the main window (at both ends of its strip of rule editors), a filled results dialog
// and the results dialog of several maps to PNG files in the folder given as the only argument. Run
// it on Qt's offscreen platform; the pictures are the pixels a screen would show inside the window
// frames.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdio>

#include "QtQuenz.h"
#include "TestFiles.h"
#include "UiFont.h"
#include "testing/PictureRules.h"
#include "testing/ScriptedDialogs.h"
#include "window/ResFormU1.h"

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
  quenz.Quenz().SetRuleLists(PictureRules());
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
  WriteFile("castle.map", SmallMapBytes());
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
  dialogs.FileAnswers = {"castle.map", "castle-renumbered.map"};
  pictureResultsAs("results-dialog.png");
  quenz.Quenz().Process1Click();

  // Several maps chosen at once, into a folder: one results dialog for all of them.
  WriteFile("tower.map", SmallMapBytes());
  QDir().mkdir("new");
  dialogs.FileAnswers = {"castle.map\ntower.map", "new"};
  pictureResultsAs("results-several-maps.png");
  quenz.Quenz().Process1Click();
  QDir::setCurrent(previous);
  if (dialogs.ModalShows.size() != 2 || !dialogs.Messages.empty()) {
    std::fprintf(stderr, "the run did not show its results\n");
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
