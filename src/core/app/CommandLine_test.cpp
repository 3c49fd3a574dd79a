// Tests of the start-up handling: its fixed texts and what it asks of a front end.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"

namespace tolvane {
namespace {

// The console help starts with this text unchanged, so a change to its wording, line feeds or
// missing final line feed changes both helps and must be made here too; the comparison is exact.
TEST(CommandLineTextsTest, HelpAndParameterErrorTexts) {
  EXPECT_EQ(HelpText(),
            "Command Line Parameters\n\n"
            "program [/s] [/?] [/l] [/d] settingsfile infile outfile [logfile] [detailedlogfile]\n"
            "\n/? - Shows this help window\n/s - Silent mode\n/l - Save log\n"
            "/d - Save detailed log\n\n"
            "Remember, any parameters with spaces must have quotes surrounding them.\n\n"
            "Also note- Parameters are not validated as well as they could be.\n"
            "Experiment first and be sure to back up your data.");
  // The space after "Parameter Error:" before the line feed is part of the expected text.
  EXPECT_EQ(ParameterErrorText(),
            "Parameter Error: \nOptions must come before filenames, and both an input and output "
            "file need to be defined!");
}

// Start-up actions that note every call, so the order of the handling's steps can be checked;
// ReadSettingsFile fails for the name "missing.qnz".
class TRecordingActions : public IStartupActions {
 public:
  void ShowHelp() override { Calls.push_back("help"); }
  void ShowParameterError() override { Calls.push_back("parameter error"); }
  // The call is recorded before the throw, so the failure test can see that the read was tried
  // even though it failed.
  void ReadSettingsFile(const std::string& fileName) override {
    Calls.push_back("read " + fileName);
    if (fileName == "missing.qnz") throw EFOpenError("Cannot open file");
  }
  // Log names are bracketed so an empty name stays visible as "[]" in the expected calls, and
  // silent mode shows only as the trailing word.
  void ProcessMap(const TRunRequest& run) override {
    Calls.push_back("process " + run.InputFile + " " + run.OutputFile + " [" + run.LogFile + "] [" +
                    run.DetailedLogFile + "]" + (run.Silent ? " silent" : ""));
  }
  // Only the job names and the run's log and silent settings are recorded; the jobs' other fields
  // are not compared.
  void ProcessMaps(const std::vector<TMapJob>& jobs, const TRunRequest& run) override {
    std::string call = "process maps";
    for (const TMapJob& job : jobs) call += " " + job.Name;
    Calls.push_back(call + " [" + run.LogFile + "] [" + run.DetailedLogFile + "]" +
                    (run.Silent ? " silent" : ""));
  }
  void ReleaseAndQuit() override { Calls.push_back("release and quit"); }
  void ScrollToLeft() override { Calls.push_back("scroll"); }

  std::vector<std::string> Calls;
};

struct THandleCase {
  const char* Name;
  std::vector<std::string> Args;
  std::vector<std::string> Calls;
};

// Lets gtest print a failing case by its name rather than as the bytes of the struct.
void PrintTo(const THandleCase& c, std::ostream* out) {
  *out << c.Name;
}

class HandleCommandLineTest : public ::testing::TestWithParam<THandleCase> {};

// Each case parses its arguments as the real start-up does and compares the whole list of calls,
// so a missing, extra or reordered step fails the case.
TEST_P(HandleCommandLineTest, CallsTheActions) {
  TRecordingActions actions;
  HandleCommandLine(ParseCommandLine(GetParam().Args), actions);
  EXPECT_EQ(actions.Calls, GetParam().Calls);
}

// The last argument turns each case's Name into the test's suffix, so names must stay unique and
// be valid gtest identifiers; the Incomplete case shows that help for a short command line, unlike
// "/?", is still followed by scrolling.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandleCommandLineTest,
    ::testing::Values(
        THandleCase{"NoArgument", {}, {"scroll"}},
        // "/?" and the parameter error end the handling at once: no scrolling.
        THandleCase{"Help", {"/s", "/?"}, {"help"}},
        THandleCase{"ParameterError", {"a.qnz", "in.map", "out.map", "/s"}, {"parameter error"}},
        THandleCase{"Incomplete", {"/s", "a.qnz", "in.map"}, {"help", "scroll"}},
        THandleCase{"BatchJob",
                    {"/l", "a.qnz", "in.map", "out.map", "log.txt"},
                    {"read a.qnz", "process in.map out.map [log.txt] []", "scroll"}},
        THandleCase{"SilentBatchJob",
                    {"/s", "/d", "a.qnz", "in.map", "out.map", "det.txt"},
                    {"read a.qnz", "process in.map out.map [] [det.txt] silent", "release and quit",
                     "scroll"}}),
    [](const ::testing::TestParamInfo<THandleCase>& info) { return info.param.Name; });

// A failing batch job leaves as an exception and skips the rest: no run, no quit, no scrolling.
TEST(HandleCommandLineFailureTest, FailingBatchJobSkipsTheRest) {
  TRecordingActions actions;
  EXPECT_THROW(
      HandleCommandLine(ParseCommandLine({"/s", "missing.qnz", "in.map", "out.map"}), actions),
      EFOpenError);
  // Comparing the whole list proves the read was the one and only call before the exception left
  // the handling.
  EXPECT_EQ(actions.Calls, std::vector<std::string>({"read missing.qnz"}));
}

}  // namespace
}  // namespace tolvane
