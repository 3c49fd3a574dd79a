// TQuenzStartup: the main window's start-up actions.
#include "window/QuenzStartup.h"

#include "app/CommandLine.h"
#include "base/ProgramTexts.h"
#include "window/Quenz.h"
#include "window/QuenzView.h"

namespace tolvane {

// Each action hands its work to the main window held in FQuenz; the object keeps only references,
// so the window and FDialogs must outlive it.
void TQuenzStartup::ShowHelp() {
  FQuenz.ShowHelp(kApplicationTitle);
}

// The parameter error box is parented on the main window's view and carries the application title,
// an error icon and an Ok button only.
void TQuenzStartup::ShowParameterError() {
  FDialogs.MessageBox(&FQuenz.View(), kApplicationTitle, ParameterErrorText(), TMessageIcon::Error,
                      TMessageButtons::Ok);
}

void TQuenzStartup::ReadSettingsFile(const std::string& fileName) {
  FQuenz.ReadSettingsFile(fileName);
}

void TQuenzStartup::ProcessMap(const TRunRequest& request) {
  FQuenz.ProcessMap(request);
}

void TQuenzStartup::ProcessMaps(const std::vector<TMapJob>& jobs, const TRunRequest& request) {
  FQuenz.ProcessMaps(jobs, request);
}

void TQuenzStartup::ProcessDreamFiles(const TDreamFiles& files, const TParsedCommandLine& parsed) {
  FQuenz.ProcessDreamFiles(files, parsed);
}

// Nothing more than the window's Release is called here; ending the program is left to what that
// call queues.
void TQuenzStartup::ReleaseAndQuit() {
  FQuenz.Release();
}

void TQuenzStartup::ScrollToLeft() {
  FQuenz.View().ScrollToLeft();
}

}  // namespace tolvane
