// Renders the main window of the Windows edition, as Wine shows it, to the PNG file given as the
// first argument: the menu bar and the client area, with the rules of the settings file given as
// the second, as the Linux picture shows them (the frame and title bar are the window manager's,
// as they are on Linux).
#include <ole2.h>

#include <cstdio>

#include "UiMetrics.h"
#include "WinQuenz.h"
#include "WindowPicture.h"
#include "base/windows/WideText.h"
#include "testing/ScriptedDialogs.h"

namespace tolvane::testing {
namespace {

// The window's menu bar and client area in screen coordinates.
RECT MenuAndClientRect(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  MENUBARINFO menuBar = {};
  menuBar.cbSize = sizeof(menuBar);
  if (GetMenuBarInfo(window, OBJID_MENU, 0, &menuBar)) client.top = menuBar.rcBar.top;
  return client;
}

int Render(const wchar_t* path, const wchar_t* settingsFile) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  TUiMetrics metrics;
  TScriptedDialogs dialogs;
  TWinQuenz quenz(dialogs, metrics);
  quenz.Quenz().ReadSettingsFile(WideToUtf8(settingsFile));
  SetWindowPos(quenz.Handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
  ShowWindow(quenz.Handle(), SW_SHOWNORMAL);
  UpdateWindow(quenz.Handle());
  SettleWindows(500);
  if (!SaveScreenPicture(MenuAndClientRect(quenz.Handle()), path)) {
    std::fprintf(stderr, "cannot write the picture\n");
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace tolvane::testing

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: RenderWindowPicture FILE.png SETTINGSFILE.qnz\n");
    return 2;
  }
  OleInitialize(nullptr);
  const int status = tolvane::testing::Render(argv[1], argv[2]);
  OleUninitialize();
  return status;
}
