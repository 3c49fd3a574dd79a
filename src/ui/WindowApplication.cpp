// Start-up of the program where a display is there.
#include "WindowApplication.h"

#include <QApplication>
#include <QMainWindow>

namespace tolvane {

int RunWindowApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Furcadia Tolvane");
  window.show();
  app.exec();
  return 0;
}

}  // namespace tolvane
