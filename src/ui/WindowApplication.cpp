// Start-up of the program where a display is there.
#include "WindowApplication.h"

#include <QApplication>
#include <QPointer>

#include "ProgramIcon.h"
#include "QtDialogs.h"
#include "QtQuenz.h"
#include "UiFont.h"
#include "base/ProgramTexts.h"

namespace tolvane {

int RunWindowApplication(int argc, char** argv, const std::string& platform) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // The platform that answered, so that Qt does not try another one and abort on it.
  qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
  // Qt gets the program's path only, so that no argument of ours is taken for a Qt option.
  static char fallbackName[] = "furcadia-tolvane";
  char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
  QApplication app(qtArgc, qtArgv);
  QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  // Lets the desktop match the window to the installed menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("furcadia-tolvane"));
  QApplication::setFont(UiFont());
  // Every window of the program, the results of a batch job and the boxes too, shows our icon.
  QApplication::setWindowIcon(ProgramIcon());
  TQtDialogs dialogs;
  return RunMainWindow(dialogs, args);
}

int RunMainWindow(IDialogs& dialogs, const std::vector<std::string>& args) {
  QPointer<TQtQuenz> quenz = new TQtQuenz(dialogs, args);
  const int status = quenz->Quenz().ExitStatus();
  // A silent batch job has queued the window's release and the end of the program; the window
  // is then never shown.
  if (!quenz->Quenz().Released()) quenz->show();
  QApplication::exec();
  delete quenz.data();
  return status;
}

}  // namespace tolvane
