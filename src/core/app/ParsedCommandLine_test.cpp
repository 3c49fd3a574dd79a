// Table test of the command-line parser: options, placement of the file names, absolute paths.
#include "app/ParsedCommandLine.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using TAction = TCommandLineAction;

// One row of the table: the arguments given and what the parser must yield for them.
struct TParseCase {
  // Name is also the generated test's name, so each Name must be unique and made of letters,
  // digits and underscores.
  const char* Name;
  std::vector<std::string> Args;
  TAction Action;
  // Silent is expected for every action. In "SilentThenHelp", "/s" is set before "/?" stops
  // parsing, so Silent is still true.
  bool Silent;
  // Settings file, input map, output map, log file, detailed log file.
  std::vector<std::string> Files;
};

// GoogleTest prints a failing parameter through this overload, so only its Name is shown.
void PrintTo(const TParseCase& c, std::ostream* out) {
  *out << c.Name;
}

class ParseCommandLineTest : public ::testing::TestWithParam<TParseCase> {};

// Action and Silent are always compared. The five files are compared only for BatchJob and
// Incomplete, because the rows for None, Help and ParameterError give an empty Files vector, which
// could never equal the five strings built here.
TEST_P(ParseCommandLineTest, GivesActionAndFiles) {
  const TParseCase& c = GetParam();
  const TParsedCommandLine parsed = ParseCommandLine(c.Args);
  EXPECT_EQ(parsed.Action, c.Action);
  EXPECT_EQ(parsed.Request.Silent, c.Silent);
  if (c.Action == TAction::BatchJob || c.Action == TAction::Incomplete) {
    const TRunRequest& run = parsed.Request;
    // The order here (settings, input, output, log, detailed log) must match the order of Files in
    // each row.
    EXPECT_EQ(std::vector<std::string>({parsed.SettingsFile, run.InputFile, run.OutputFile,
                                        run.LogFile, run.DetailedLogFile}),
              c.Files);
  }
}

// These are the three names with no logs. They are the expected result wherever no log name lands:
// "LogFlagWithoutName" sets "/l" but gives no fourth name, and "NoFlagsTwoLogNames" has fourth and
// fifth names that FileNameSlot ignores because neither flag is set.
const std::vector<std::string> kNoLogs = {"a.qnz", "in.map", "out.map", "", ""};

// Worked rows: in "DetailedOnlyFifthReplacesFourth", "/d" alone sends "d1.txt" to DetailedLogFile,
// then "d2.txt" overwrites it and LogFile stays empty. "-s" is not an option, so it becomes the
// settings file. An empty first argument is placed but leaves SettingsFile empty, which gives
// Incomplete. "//out.map" holds a second "/" and is therefore a file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    ::testing::Values(
        TParseCase{"NoArgument", {}, TAction::None, false, {}},
        TParseCase{"ThreeNames", {"a.qnz", "in.map", "out.map"}, TAction::BatchJob, false, kNoLogs},
        TParseCase{
            "Silent", {"/s", "a.qnz", "in.map", "out.map"}, TAction::BatchJob, true, kNoLogs},
        TParseCase{"OptionsCompareCaseSensitively",
                   {"/S", "a.qnz", "in.map", "out.map"},
                   TAction::BatchJob,
                   false,
                   kNoLogs},
        TParseCase{"UnknownOptionsIgnored",
                   {"/silent", "/x", "/", "/l", "/l", "a.qnz", "in.map", "out.map"},
                   TAction::BatchJob,
                   false,
                   kNoLogs},
        TParseCase{"DashIsAFileName",
                   {"-s", "a.qnz", "in.map"},
                   TAction::BatchJob,
                   false,
                   {"-s", "a.qnz", "in.map", "", ""}},
        TParseCase{"OptionAfterFileName",
                   {"a.qnz", "in.map", "out.map", "/s"},
                   TAction::ParameterError,
                   false,
                   {}},
        TParseCase{
            "UnknownOptionAfterFileName", {"a.qnz", "/x"}, TAction::ParameterError, false, {}},
        TParseCase{"HelpFirst", {"/?", "a.qnz", "in.map", "out.map"}, TAction::Help, false, {}},
        TParseCase{
            "HelpEndsParsingBeforeALaterError", {"/?", "a.qnz", "/s"}, TAction::Help, false, {}},
        TParseCase{"SilentThenHelp", {"/s", "/?"}, TAction::Help, true, {}},
        TParseCase{"SilentWithTwoNames",
                   {"/s", "a.qnz", "in.map"},
                   TAction::Incomplete,
                   true,
                   {"a.qnz", "in.map", "", "", ""}},
        TParseCase{"OnlyOptions", {"/l", "/d"}, TAction::Incomplete, false, {"", "", "", "", ""}},
        TParseCase{"LogOnly",
                   {"/l", "a.qnz", "in.map", "out.map", "log.txt", "extra.txt"},
                   TAction::BatchJob,
                   false,
                   {"a.qnz", "in.map", "out.map", "log.txt", ""}},
        TParseCase{"LogFlagWithoutName",
                   {"/l", "a.qnz", "in.map", "out.map"},
                   TAction::BatchJob,
                   false,
                   kNoLogs},
        TParseCase{"DetailedOnlyFifthReplacesFourth",
                   {"/d", "a.qnz", "in.map", "out.map", "d1.txt", "d2.txt"},
                   TAction::BatchJob,
                   false,
                   {"a.qnz", "in.map", "out.map", "", "d2.txt"}},
        TParseCase{"DetailedOnlyFourth",
                   {"/d", "a.qnz", "in.map", "out.map", "d1.txt"},
                   TAction::BatchJob,
                   false,
                   {"a.qnz", "in.map", "out.map", "", "d1.txt"}},
        TParseCase{"LogAndDetailed",
                   {"/d", "/l", "a.qnz", "in.map", "out.map", "log.txt", "det.txt"},
                   TAction::BatchJob,
                   false,
                   {"a.qnz", "in.map", "out.map", "log.txt", "det.txt"}},
        TParseCase{"NoFlagsTwoLogNames",
                   {"a.qnz", "in.map", "out.map", "log.txt", "det.txt"},
                   TAction::BatchJob,
                   false,
                   kNoLogs},
        TParseCase{"SixthNameIgnored",
                   {"/l", "/d", "a.qnz", "in.map", "out.map", "log.txt", "det.txt", "six.txt"},
                   TAction::BatchJob,
                   false,
                   {"a.qnz", "in.map", "out.map", "log.txt", "det.txt"}},
        // An argument beginning with "/" that holds another "/" is a file name, so absolute
        // paths can be given, before and after other names.
        TParseCase{"AbsolutePaths",
                   {"/s", "/home/me/a.qnz", "/tmp/in.map", "//out.map"},
                   TAction::BatchJob,
                   true,
                   {"/home/me/a.qnz", "/tmp/in.map", "//out.map", "", ""}},
        TParseCase{"EmptyArgumentIsAMissingName",
                   {"", "in.map", "out.map"},
                   TAction::Incomplete,
                   false,
                   {"", "in.map", "out.map", "", ""}}),
    [](const ::testing::TestParamInfo<TParseCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace tolvane
