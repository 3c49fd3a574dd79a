// The console front end and the program's run without a display.
#include "app/ConsoleFrontEnd.h"

#include <iostream>
#include <utility>

#include "app/AddRangeCommand.h"
#include "app/CommandLine.h"
#include "app/FolderJob.h"
#include "app/ParsedCommandLine.h"
#include "base/Exceptions.h"
#include "run/ProcessMap.h"
#include "settings/SettingsFile.h"

namespace tolvane {

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr const char* kHelpArgument = "--help";
constexpr const char* kVersionArgument = "--version";

}  // namespace

TConsoleFrontEnd::TConsoleFrontEnd(std::ostream& out, std::ostream& err, bool helpAsked)
    : FOut(out), FErr(err), FHelpAsked(helpAsked) {}

void TConsoleFrontEnd::ShowHelp() {
  (FHelpAsked ? FOut : FErr) << HelpText() << '\n';
  FExitStatus = FHelpAsked ? kExitSuccess : kExitUsage;
}

void TConsoleFrontEnd::ShowParameterError() {
  FErr << ParameterErrorText() << '\n';
  FExitStatus = kExitUsage;
}

void TConsoleFrontEnd::ReadSettingsFile(const std::string& fileName) {
  if (!tolvane::ReadSettingsFile(fileName, FLists))
    FErr << NotASettingsFileWarning(fileName) << '\n';
}

void TConsoleFrontEnd::ProcessMap(const TRunRequest& request) {
  FShownSummary.clear();
  // The console shows only the summary: the detailed log is kept only where it is saved.
  TRunResult results = tolvane::ProcessMap(FLists, request, TShownResults::SummaryOnly);
  SaveLogs(results, request);
  if (!request.Silent) FShownSummary = std::move(results.Summary);
}

void TConsoleFrontEnd::ProcessMaps(const std::vector<TMapJob>& jobs, const TRunRequest& request) {
  FShownSummary.clear();
  const TMapBatchLogs logs{!request.Silent || !request.LogFile.empty(),
                           !request.DetailedLogFile.empty()};
  const TMapBatchResult result = RunMapBatch(FLists, jobs, logs, MapFailureText);
  if (!request.DetailedLogFile.empty()) result.Details.SaveToFile(request.DetailedLogFile);
  if (!request.LogFile.empty()) result.Summary.SaveToFile(request.LogFile);
  if (!request.Silent)
    result.Summary.ForEach([this](std::string_view line) { FOut << line << '\n'; });
  for (const std::string& failure : result.Failures) FErr << failure << '\n';
  if (result.FailedCount > 0) FExitStatus = kExitFailure;
}

std::string NotASettingsFileWarning(const std::string& fileName) {
  return "Warning: \"" + fileName + "\" is not a settings file: no rules were loaded.";
}

bool IsConsoleCommand(const std::vector<std::string>& args) {
  return !args.empty() && args[0] == kAddRangeArgument;
}

int RunConsole(const std::vector<std::string>& args) {
  return RunConsole(args, std::cout, std::cerr);
}

int RunConsole(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && args[0] == kHelpArgument) {
    out << HelpText() << '\n';
    return kExitSuccess;
  }
  if (args.size() == 1 && args[0] == kVersionArgument) {
    out << kVersionText << '\n';
    return kExitSuccess;
  }
  if (IsConsoleCommand(args)) {
    return RunAddRangeCommand({args.begin() + 1, args.end()}, out, err);
  }
  const TParsedCommandLine parsed = ParseCommandLine(args);
  if (parsed.Action == TCommandLineAction::None) {
    err << HelpText() << '\n' << kNoDisplayText << '\n';
    return kExitUsage;
  }
  TConsoleFrontEnd frontEnd(out, err, parsed.Action == TCommandLineAction::Help);
  try {
    HandleCommandLine(parsed, frontEnd);
  } catch (const EUsageError& e) {
    err << ErrorBoxText(e.Message()) << '\n';
    return kExitUsage;
  } catch (const std::exception& e) {
    err << ErrorBoxText(FailureMessage(e)) << '\n';
    return kExitFailure;
  }
  for (const std::string& line : frontEnd.ShownSummary()) out << line << '\n';
  return frontEnd.ExitStatus();
}

}  // namespace tolvane
