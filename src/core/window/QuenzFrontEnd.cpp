// TQuenzFrontEnd: the main window's front end of the command-line handling.
#include "window/QuenzFrontEnd.h"

#include "app/CommandLine.h"
#include "window/Quenz.h"
#include "window/QuenzView.h"

namespace tolvane {

// The help box's caption is the application title.
void TQuenzFrontEnd::ShowHelp() {
  FQuenz.ShowHelp(kApplicationTitle);
}

void TQuenzFrontEnd::ShowParameterError() {
  // The box is owned by the main window's view, with an error icon and only an Ok button.
  FDialogs.MessageBox(&FQuenz.View(), kApplicationTitle, ParameterErrorText(), TMessageIcon::Error,
                      TMessageButtons::Ok);
}

void TQuenzFrontEnd::ReadSettingsFile(const std::string& fileName) {
  FQuenz.ReadSettingsFile(fileName);
}

void TQuenzFrontEnd::ProcessMap(const std::string& inputFile, const std::string& outputFile,
                                const std::string& logFile, const std::string& detailedLogFile,
                                bool silent) {
  FQuenz.ProcessMap(inputFile, outputFile, logFile, detailedLogFile, silent);
}

void TQuenzFrontEnd::ProcessMaps(const std::vector<TMapJob>& jobs, const std::string& logFile,
                                 const std::string& detailedLogFile, bool silent) {
  // The job's logs and silence are passed as given, for TQuenz to apply to the whole job.
  FQuenz.ProcessMaps(jobs, logFile, detailedLogFile, silent);
}

// Only queues the release. The toolkit has to check Released and then never show the window.
void TQuenzFrontEnd::ReleaseAndQuit() {
  FQuenz.Release();
}

// Resets the rule-editor strip in the view to its leftmost group.
void TQuenzFrontEnd::ScrollToLeft() {
  FQuenz.View().ScrollToLeft();
}

}  // namespace tolvane
