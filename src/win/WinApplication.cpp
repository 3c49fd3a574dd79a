// TWinApplication: the program's window application on the Windows API.
#include "WinApplication.h"

namespace tolvane {

namespace {

void ReadyCommonControls() {
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS;
  InitCommonControlsEx(&controls);
}

}  // namespace

TWinApplication::TWinApplication() {
  ReadyCommonControls();
}

void TWinApplication::CreateMainWindow(const std::vector<std::string>& args) {
  FQuenz = std::make_unique<TWinQuenz>(FDialogs, FMetrics, args);
  FExitStatus = FQuenz->Quenz().ExitStatus();
}

void TWinApplication::Run(int show) {
  // A silent batch job has queued the window's release, which ends the loop; the window is then
  // never shown.
  if (!FQuenz->Quenz().Released()) {
    ShowWindow(FQuenz->Handle(), show);
    UpdateWindow(FQuenz->Handle());
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsWindow(FQuenz->Handle()) && FQuenz->HandleDialogMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace tolvane
