// The window's front end of the start-up handling.
#include "QuenzFrontEnd.h"

#include "Quenz.h"
#include "app/CommandLine.h"

namespace tolvane {

void TQuenzFrontEnd::ShowHelp() {
  FQuenz.ShowHelp(kApplicationTitle);
}

// The box's owner is the main window and its caption is the program title. The text comes from
// ParameterErrorText, and the only button offered is OK.
void TQuenzFrontEnd::ShowParameterError() {
  FDialogs.MessageBox(&FQuenz, QString::fromUtf8(kApplicationTitle),
                      QString::fromStdString(ParameterErrorText()), TMessageIcon::Error,
                      TMessageButtons::Ok);
}

// This only forwards, with no catch, so a failure while reading the settings file reaches the
// command-line handling unchanged.
void TQuenzFrontEnd::ReadSettingsFile(const std::string& fileName) {
  FQuenz.ReadSettingsFile(fileName);
}

void TQuenzFrontEnd::ProcessMap(const std::string& inputFile, const std::string& outputFile,
                                const std::string& logFile, const std::string& detailedLogFile,
                                bool silent) {
  FQuenz.ProcessMap(inputFile, outputFile, logFile, detailedLogFile, silent);
}

// Release only queues the release, so this returns at once; RunMainWindow then sees Released and
// never shows the window.
void TQuenzFrontEnd::ReleaseAndQuit() {
  FQuenz.Release();
}

void TQuenzFrontEnd::ScrollToLeft() {
  FQuenz.ScrollToLeft();
}

}  // namespace tolvane
