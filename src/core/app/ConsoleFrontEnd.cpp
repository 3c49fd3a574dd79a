// The console front end and the program's run without a display.
#include "app/ConsoleFrontEnd.h"

#include <iostream>
#include <streambuf>
#include <utility>

#include "app/AddRangeCommand.h"
#include "app/CommandLine.h"
#include "app/ConsoleCommands.h"
#include "app/ConsoleUsage.h"
#include "app/DragonSpeakCommand.h"
#include "app/FolderJob.h"
#include "app/ParsedCommandLine.h"
#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/ProcessStart.h"
#include "base/ProgramTexts.h"
#include "run/ProcessMap.h"
#include "settings/SettingsFile.h"

namespace tolvane {

namespace {

constexpr const char* kHelpArgument = "--help";
constexpr const char* kVersionArgument = "--version";
// What a failure of standard output is about.
constexpr const char* kStandardOutputName = "standard output";

// A stream buffer that takes nothing: every write to it fails (flushing it succeeds).
class TLostOutput : public std::streambuf {};

// Standard output lost what was printed: the files are written, but the summary or help is not.
int ReportLostOutput(std::ostream& err) {
  // The failure carries standard output as its file, so ConsoleFailureText puts that name in front
  // of the write error's text.
  err << ConsoleFailureText(EWriteError(kStreamWriteError, kStandardOutputName)) << '\n';
  return kExitFailure;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   TConsoleProgram program) {
  // Console commands are matched first and get the arguments after their name; they never reach
  // ParseCommandLine.
  if (!args.empty() && args[0] == kInventoryCommand)
    return RunInventoryCommand({args.begin() + 1, args.end()}, out, err);
  if (!args.empty() && args[0] == kCheckCommand)
    return RunCheckCommand({args.begin() + 1, args.end()}, out, err);
  if (!args.empty() && args[0] == kAddRangeArgument)
    return RunAddRangeCommand({args.begin() + 1, args.end()}, out, err);
  if (!args.empty() && args[0] == kDragonSpeakArgument)
    return RunDragonSpeakCommand({args.begin() + 1, args.end()}, out, err);
  // With any other argument beside them, "--help" and "--version" go to ParseCommandLine like the
  // rest.
  if (args.size() == 1 && args[0] == kHelpArgument) {
    out << ConsoleHelpText() << '\n';
    return kExitSuccess;
  }
  if (args.size() == 1 && args[0] == kVersionArgument) {
    out << kVersionText << '\n';
    return kExitSuccess;
  }
  const TParsedCommandLine parsed = ParseCommandLine(args);
  // Status 2 with the console help on err; only a program that could open a window adds why it did
  // not.
  if (parsed.Action == TCommandLineAction::None) {
    err << ConsoleHelpText() << '\n';
    if (program == TConsoleProgram::WindowWithoutDisplay) err << kNoDisplayText << '\n';
    return kExitUsage;
  }
  // Checked before the front end is made, so an argument such as "-s" at the settings file's place
  // reads no file and runs nothing.
  if (const std::string option = UnixStyleOption(parsed); !option.empty()) {
    err << UnixStyleOptionText(option) << '\n';
    return kExitUsage;
  }
  TConsoleFrontEnd frontEnd(out, err, parsed.Action == TCommandLineAction::Help);
  try {
    HandleCommandLine(parsed, frontEnd);
  } catch (const EUsageError& e) {
    err << ShownText(ErrorBoxText(e.Message())) << '\n';
    return kExitUsage;
  } catch (const std::exception& e) {
    err << ConsoleFailureText(e) << '\n';
    return kExitFailure;
  }
  // Reached only when the handling did not throw; a silent run leaves the summary empty, so
  // nothing is printed.
  for (const std::string& line : frontEnd.ShownSummary()) out << line << '\n';
  return frontEnd.ExitStatus();
}

}  // namespace

TConsoleFrontEnd::TConsoleFrontEnd(std::ostream& out, std::ostream& err, bool helpAsked)
    : FOut(out), FErr(err), FHelpAsked(helpAsked) {}

void TConsoleFrontEnd::ShowHelp() {
  (FHelpAsked ? FOut : FErr) << ConsoleHelpText() << '\n';
  // Status 0 for "/?" and 2 for an incomplete command line; a later step may still raise it.
  FExitStatus = FHelpAsked ? kExitSuccess : kExitUsage;
}

void TConsoleFrontEnd::ShowParameterError() {
  FErr << ParameterErrorText() << '\n';
  FExitStatus = kExitUsage;
}

void TConsoleFrontEnd::ReadSettingsFile(const std::string& fileName) {
  // The qualified name calls the free function that fills FLists, not this member again.
  if (!tolvane::ReadSettingsFile(fileName, FLists))
    FErr << NotASettingsFileWarning(fileName) << '\n';
  // What in the rules will not do what it says, before the job runs; it never stops the job.
  PrintBatchWarnings(fileName, FErr);
}

void TConsoleFrontEnd::ProcessMap(const TRunRequest& request) {
  // Cleared first so a run that throws leaves no summary from an earlier call.
  FShownSummary.clear();
  // The console shows only the summary: the detailed log is kept only where it is saved.
  TRunResult results = tolvane::ProcessMap(FLists, request, TShownResults::SummaryOnly);
  // SaveLogs runs before the summary is moved out of results, so it still has the summary.
  SaveLogs(results, request);
  if (!request.Silent) FShownSummary = std::move(results.Summary);
}

void TConsoleFrontEnd::ProcessMaps(const std::vector<TMapJob>& jobs, const TRunRequest& request) {
  FShownSummary.clear();
  // The summary is built when it is shown or saved, the details only when saved: "/s" with no log
  // file builds neither.
  const TMapBatchLogs logs{!request.Silent || !request.LogFile.empty(),
                           !request.DetailedLogFile.empty()};
  const TMapBatchResult result = RunMapBatch(FLists, jobs, logs, MapFailureText);
  if (!request.DetailedLogFile.empty()) result.Details.SaveToFile(request.DetailedLogFile);
  if (!request.LogFile.empty()) result.Summary.SaveToFile(request.LogFile);
  if (!request.Silent)
    result.Summary.ForEach([this](std::string_view line) { FOut << line << '\n'; });
  for (const std::string& skipped : result.Skipped) FErr << skipped << '\n';
  for (const std::string& failure : result.Failures) FErr << failure << '\n';
  // A failed map only raises the status to 1; nothing here lowers it.
  if (result.FailedCount > 0) FExitStatus = kExitFailure;
}

void TConsoleFrontEnd::ProcessDreamFiles(const TDreamFiles& files,
                                         const TParsedCommandLine& parsed) {
  // Files not copied are reported before the scripts run, each after the program's name.
  for (const std::string& line : files.NotCopied) FErr << kProgramName << ": " << line << '\n';
  const TDreamResult result = RunDreamFiles(FLists, files);
  if (!parsed.Request.Silent) {
    for (const std::string& line : result.Summary) FOut << line << '\n';
  }
  PrintDreamWarnings(result, parsed.SettingsFile, FErr);
  for (const std::string& failure : result.Failures) FErr << failure << '\n';
  // The warnings PrintDreamWarnings printed do not change the status; only failures do.
  if (!result.Failures.empty()) FExitStatus = kExitFailure;
}

std::string NotASettingsFileWarning(const std::string& fileName) {
  return ShownText("Warning: \"" + fileName + "\" is not a settings file: no rules were loaded.");
}

std::string ConsoleFailureText(const std::exception& failure, const std::string& fileName) {
  const std::string text = ErrorBoxText(FailureMessage(failure));
  // Only the program's own Exception can carry a file; any other exception falls back to fileName.
  const auto* known = dynamic_cast<const Exception*>(&failure);
  const std::string& file =
      known != nullptr && !known->FileName().empty() ? known->FileName() : fileName;
  if (file.empty()) return ShownText(text);
  // The name is looked for both as given and expanded to a full path, so a message that already
  // names the file does not get its name twice.
  const bool named =
      text.find(file) != std::string::npos || text.find(ExpandFileName(file)) != std::string::npos;
  return ShownText(std::string(kProgramName) + ": " + (named ? "" : file + ": ") + text);
}

int RunConsole(const std::vector<std::string>& args) {
  // What goes to a standard output that was closed when the program started is lost, and that is
  // a failure: writes fail as they would on the closed stream.
  TLostOutput lost;
  std::ostream closed(&lost);
  // Writes to closed fail at once, so out goes bad and the flush check below reports the lost
  // output.
  std::ostream& out = StandardOutputWasClosed() ? closed : std::cout;
  const int status = RunConsole(args, out, std::cerr);
  // When out is already bad, the inner RunConsole has reported it; only the close's failure is
  // left to report here.
  if (out && !CloseStandardOutput()) return ReportLostOutput(std::cerr);
  return status;
}

int RunConsole(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               TConsoleProgram program) {
  const int status = RunCommandLine(args, out, err, program);
  // A failed flush replaces the command's own status, even a success or a usage error, with 1.
  if (!out.flush()) return ReportLostOutput(err);
  return status;
}

}  // namespace tolvane
