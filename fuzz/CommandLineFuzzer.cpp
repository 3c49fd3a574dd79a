// Fuzz target of the command line. An input that begins with "R" is a raw command line (after the
// "R") that is split into arguments; any other input is a list of arguments separated by bytes
// 0. The start-up handling runs against a front end that records its calls, and the calls are
// compared with a plain model of the rules: options first, then the file names by position, and
// no call at all for a batch job that would write over a file it reads or writes otherwise
// (whether two names are one file is IsSameFile's to say, tested on its own).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "app/CommandLine.h"
#include "app/RawCommandLine.h"
#include "app/StartupActions.h"
#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/ProgramTexts.h"

namespace tolvane::fuzz {
namespace {

using TCalls = std::vector<std::string>;

// Records every call; a settings file or input map whose name begins with "!" fails.
class TRecordingActions : public IStartupActions {
 public:
  void ShowHelp() override { FCalls.push_back("help"); }
  void ShowParameterError() override { FCalls.push_back("parameter error"); }
  void ReadSettingsFile(const std::string& fileName) override {
    FCalls.push_back("read " + fileName);
    if (fileName[0] == '!') throw Exception("cannot read");
  }
  void ProcessMap(const TRunRequest& run) override {
    FCalls.push_back("process " + run.InputFile + "|" + run.OutputFile + "|" + run.LogFile + "|" +
                     run.DetailedLogFile + "|" + (run.Silent ? "silent" : "shown"));
    if (run.InputFile[0] == '!') throw Exception("cannot process");
  }
  void ProcessMaps(const std::vector<TMapJob>& jobs, const TRunRequest& run) override {
    FCalls.push_back("process " + std::to_string(jobs.size()) + " maps|" + run.OutputFile);
  }
  void ReleaseAndQuit() override { FCalls.push_back("quit"); }
  void ScrollToLeft() override { FCalls.push_back("scroll"); }
  const TCalls& Calls() const { return FCalls; }

 private:
  TCalls FCalls;
};

bool IsOptionText(const std::string& arg) {
  return !arg.empty() && arg[0] == '/' && arg.find('/', 1) == std::string::npos;
}

// The failure of a batch job that writes over another of its files (in the order the files are
// written: output map, detailed log, summary log), or "" when there is none.
std::string CollisionFailure(const std::vector<std::string>& names, const std::string& logFile,
                             const std::string& detailedFile) {
  const std::pair<std::string, const char*> settings{names[0], "the settings file"};
  const std::pair<std::string, const char*> input{names[1], "the input map"};
  const std::pair<std::string, const char*> output{names[2], "the output map"};
  const std::pair<std::string, std::vector<std::pair<std::string, const char*>>> checks[] = {
      {names[2], {settings}},
      {detailedFile, {settings, input, output}},
      {logFile, {settings, input, output}},
  };
  for (const auto& [written, others] : checks) {
    for (const auto& [other, role] : others) {
      if (!written.empty() && IsSameFile(written, other)) {
        return "Cannot create file \"" + ExpandFileName(written) + "\". It is also " + role;
      }
    }
  }
  return "";
}

// The calls the start-up must make for args, and the failure that leaves it ("" for none, or
// for a front end's own failure).
TCalls ModelCalls(const std::vector<std::string>& args, std::string& failure) {
  if (args.empty()) return {"scroll"};
  bool silent = false, log = false, detailed = false;
  std::vector<std::string> names;
  for (const std::string& arg : args) {
    if (IsOptionText(arg)) {
      if (!names.empty()) return {"parameter error"};
      if (arg == "/?") return {"help"};
      silent |= arg == "/s";
      log |= arg == "/l";
      detailed |= arg == "/d";
    } else {
      names.push_back(arg);
    }
  }
  const std::size_t given = names.size();
  names.resize(std::max<std::size_t>(given, 5));
  const std::string logFile = log ? names[3] : "";
  const std::string detailedFile = !detailed ? "" : log || given > 4 ? names[4] : names[3];
  if (names[0].empty() || names[1].empty() || names[2].empty()) return {"help", "scroll"};
  failure = CollisionFailure(names, logFile, detailedFile);
  if (!failure.empty()) return {};
  TCalls calls = {"read " + names[0]};
  if (names[0][0] == '!') return calls;
  calls.push_back("process " + names[1] + "|" + names[2] + "|" + logFile + "|" + detailedFile +
                  "|" + (silent ? "silent" : "shown"));
  if (names[1][0] == '!') return calls;
  if (silent) calls.push_back("quit");
  calls.push_back("scroll");
  return calls;
}

std::vector<std::string> SplitRaw(const std::string& line) {
  const std::vector<std::string> all = SplitCommandLine(line);
  std::string quoted;
  for (const std::string& arg : all) {
    Check(!arg.empty(), "an empty argument in the list");
    Check(arg.find_first_of(std::string("\"\0", 2)) == std::string::npos,
          "an argument holds a double quote or a byte 0");
    quoted += (quoted.empty() ? "\"" : " \"") + arg + "\"";
  }
  Check(SplitCommandLine(quoted) == all, "quoted arguments split differently");
  if (all.empty()) return {};
  return std::vector<std::string>(all.begin() + 1, all.end());
}

std::vector<std::string> SplitAtZero(const std::string& bytes) {
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\0', start);
    if (end == std::string::npos) end = bytes.size();
    args.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

}  // namespace
}  // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvane;
  using namespace tolvane::fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> args =
      !bytes.empty() && bytes[0] == 'R' ? SplitRaw(bytes.substr(1)) : SplitAtZero(bytes);
  const TParsedCommandLine parsed = ParseCommandLine(args);
  // A job whose input names a folder renumbers the folder's maps, which depends on what the disk
  // holds: the model speaks of the command line's files only.
  std::error_code error;
  if (!parsed.Request.InputFile.empty() &&
      std::filesystem::is_directory(std::filesystem::u8path(parsed.Request.InputFile), error)) {
    return 0;
  }
  TRecordingActions actions;
  std::string failure;
  try {
    HandleCommandLine(parsed, actions);
  } catch (const EFCreateError& e) {
    failure = e.Message();
  } catch (const Exception&) {
  }
  std::string modelFailure;
  Check(actions.Calls() == ModelCalls(args, modelFailure),
        "the start-up calls differ from the model's");
  Check(failure == modelFailure, "wrong failure: " + failure);

  const std::string shown = ErrorBoxText(bytes);
  const bool dot = !bytes.empty() && static_cast<unsigned char>(bytes.back()) > '.';
  Check(shown == (dot ? bytes + "." : bytes), "wrong error box text");
  return 0;
}
