// Renders the Windows edition's pictures, as Wine shows them, to PNG files in the folder given as
// the first argument, with the files of the examples folder given as the second (the rules of
// example.qnz, runs on example.map), as the Linux pictures show them: the main window (its menu
// bar and client area), the results dialog of several maps, the "Add Range" dialog and the
// workbench's three reports (their client areas), the last on example.ds. The frames and title bars
// are the window manager's, as they are on Linux.
#include <ole2.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "UiMetrics.h"
#include "WinAddRangeForm.h"
#include "WinMemoDialog.h"
#include "WinQuenz.h"
#include "WindowPicture.h"
#include "testing/PictureRules.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempFolder.h"
#include "window/AddRangeForm.h"
#include "window/AddRangeFormDesign.h"
#include "window/ReportForm.h"
#include "window/ResFormU1.h"
#include "window/SpinEdit.h"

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

// Shows a dialog, saves its client area as path, and hides it again.
bool PictureDialog(HWND dialog, const std::filesystem::path& path) {
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
  SettleWindows(500);
  RECT client;
  GetClientRect(dialog, &client);
  MapWindowPoints(dialog, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  const bool saved = SaveScreenPicture(client, path.wstring());
  ShowWindow(dialog, SW_HIDE);
  return saved;
}

int Render(const std::filesystem::path& folderGiven, const std::filesystem::path& examplesGiven) {
  // Both kept whole: the runs below work in a folder of their own.
  const std::filesystem::path folder = std::filesystem::absolute(folderGiven);
  const std::filesystem::path examples = std::filesystem::absolute(examplesGiven);
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  TUiMetrics metrics;
  TScriptedDialogs dialogs;
  TWinQuenz quenz(dialogs, metrics);
  quenz.Quenz().ReadSettingsFile((examples / "example.qnz").string());
  SetWindowPos(quenz.Handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
  ShowWindow(quenz.Handle(), SW_SHOWNORMAL);
  UpdateWindow(quenz.Handle());
  SettleWindows(500);
  bool saved = SaveScreenPicture(MenuAndClientRect(quenz.Handle()),
                                 (folder / "main-window-windows.png").wstring());

  // Several maps chosen at once, into a folder, named relative to a temporary working folder so
  // that the summary reads as the Linux picture's.
  TTempFolder temp;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(temp.Path());
  WriteFile("example.map", ReadFile((examples / "example.map").string()));
  WriteFile("example-copy.map", ReadFile((examples / "example.map").string()));
  std::filesystem::create_directory("new");
  dialogs.FileAnswers = {"example.map\nexample-copy.map", "new"};
  dialogs.OnShowModal = [&](TResultForm& form) {
    auto& dialog = dynamic_cast<TWinMemoDialog&>(form.View());
    saved = PictureDialog(dialog.Handle(), folder / "results-several-maps-windows.png") && saved;
  };
  quenz.Quenz().Process1Click();
  std::filesystem::current_path(previous);

  // The "Add Range" dialog as a maker fills it to move a block of objects up by 100; cancelled.
  dialogs.OnShowAddRange = [&](TAddRangeForm& form) {
    auto& dialog = dynamic_cast<TWinAddRangeForm&>(form.View());
    dialog.SpinEdit(kFirstNumberBox).SetValue(2400);
    dialog.SpinEdit(kLastNumberBox).SetValue(2699);
    dialog.SpinEdit(kNewNumberBox).SetValue(2500);
    saved = PictureDialog(dialog.Handle(), folder / "add-range-windows.png") && saved;
  };
  quenz.Quenz().AddRange1Click();

  // The workbench's reports on the example files: the inventory of the example map with the
  // example rules, and the check of those rules with a few a maker might get wrong.
  std::filesystem::current_path(temp.Path());
  const char* reportPicture = "map-inventory-windows.png";
  dialogs.OnShowReport = [&](TReportForm& form) {
    auto& dialog = dynamic_cast<TWinMemoDialog&>(form.View());
    saved = PictureDialog(dialog.Handle(), folder / reportPicture) && saved;
  };
  dialogs.FileAnswers = {"example.map"};
  quenz.Quenz().MapInventory1Click();
  TRuleLists lists = quenz.Quenz().RuleLists();
  AddDoubtfulRules(lists);
  quenz.Quenz().SetRuleLists(lists);
  reportPicture = "rule-check-windows.png";
  quenz.Quenz().CheckRules1Click();
  // The report of the example script under the example rules, before it is saved renumbered.
  quenz.Quenz().ReadSettingsFile((examples / "example.qnz").string());
  WriteFile("example.ds", ReadFile((examples / "example.ds").string()));
  reportPicture = "dragonspeak-windows.png";
  dialogs.FileAnswers = {"example.ds"};
  quenz.Quenz().DragonSpeak1Click();
  std::filesystem::current_path(previous);
  if (dialogs.ModalShows.size() != 1 || dialogs.AddRangeShows != 1 || dialogs.Reports.size() != 3 ||
      !dialogs.Messages.empty()) {
    std::fprintf(stderr, "the dialogs were not shown as expected\n");
    return 1;
  }
  if (!saved) std::fprintf(stderr, "cannot write the pictures\n");
  return saved ? 0 : 1;
}

}  // namespace
}  // namespace tolvane::testing

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: RenderWindowPicture FOLDER EXAMPLES-FOLDER\n");
    return 2;
  }
  OleInitialize(nullptr);
  const int status = tolvane::testing::Render(argv[1], argv[2]);
  OleUninitialize();
  return status;
}
