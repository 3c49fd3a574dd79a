// Table test of the batch job's file check: a written file that is also a file the job reads or
// writes fails before anything happens; devices, FIFOs, the same map in and out, and the two logs
// in one file do not.
#include "app/BatchJobFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/ConsoleFrontEnd.h"
#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "testing/SmallMap.h"
#include "testing/SystemReasons.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::TTempFolder;
using testing::WriteFile;

struct TFilesCase {
  const char* Name;
  // The command line after the options "/l /d", as names in the folder ("null" names the
  // system's null device).
  std::vector<std::string> Files;
  // The file named in the message and what it is also; both empty where the job may go on.
  std::string Written;
  std::string AlsoThe;
};

void PrintTo(const TFilesCase& c, std::ostream* out) {
  *out << c.Name;
}

class CheckBatchJobFilesTest : public ::testing::TestWithParam<TFilesCase> {};

TEST_P(CheckBatchJobFilesTest, RefusesAWrittenFileThatIsAlsoAnotherOfTheJob) {
  TTempFolder folder;
  WriteFile(folder / "rules.qnz", "QUENZ1\r\n");
  WriteFile(folder / "keep.map", "the only copy");
  std::filesystem::create_directory(folder / "sub");
  std::error_code linkError;
  std::filesystem::create_symlink("keep.map", folder / "link.map", linkError);
  const auto path = [&](const std::string& name) {
    return name == "null" ? testing::NullDevice() : folder / name;
  };
  for (const std::string& name : GetParam().Files) {
    if (name == "link.map" && linkError) {
      GTEST_SKIP() << "this system does not let the test make a link: " << linkError.message();
    }
  }
  std::vector<std::string> args = {"/l", "/d"};
  for (const std::string& name : GetParam().Files) args.push_back(path(name));
  const TParsedCommandLine parsed = ParseCommandLine(args);
  ASSERT_EQ(parsed.Action, TCommandLineAction::BatchJob);
  if (GetParam().Written.empty()) {
    EXPECT_NO_THROW(CheckBatchJobFiles(parsed));
    return;
  }
  try {
    CheckBatchJobFiles(parsed);
    FAIL() << "no failure";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file \"" + ExpandFileName(path(GetParam().Written)) +
                               "\". It is also " + GetParam().AlsoThe);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckBatchJobFilesTest,
    ::testing::Values(
        TFilesCase{
            "AllDistinct", {"rules.qnz", "keep.map", "out.map", "log.txt", "det.txt"}, "", ""},
        TFilesCase{"SummaryOverInputMap",
                   {"rules.qnz", "keep.map", "out.map", "keep.map", "det.txt"},
                   "keep.map",
                   "the input map"},
        TFilesCase{"SummaryOverSettingsFile",
                   {"rules.qnz", "keep.map", "out.map", "rules.qnz", "det.txt"},
                   "rules.qnz",
                   "the settings file"},
        TFilesCase{"DetailedLogOverOutputMapNotYetThere",
                   {"rules.qnz", "keep.map", "out.map", "log.txt", "sub/../out.map"},
                   "sub/../out.map",
                   "the output map"},
        TFilesCase{"DetailedLogThroughALinkToInputMap",
                   {"rules.qnz", "keep.map", "out.map", "log.txt", "link.map"},
                   "link.map",
                   "the input map"},
        TFilesCase{"OutputMapOverSettingsFile",
                   {"rules.qnz", "keep.map", "rules.qnz", "keep.map", "det.txt"},
                   "rules.qnz",
                   "the settings file"},
        TFilesCase{"DetailedLogCheckedBeforeSummary",
                   {"rules.qnz", "keep.map", "out.map", "rules.qnz", "keep.map"},
                   "keep.map",
                   "the input map"},
        TFilesCase{
            "InputMapIsOutputMap", {"rules.qnz", "keep.map", "keep.map", "a.txt", "b.txt"}, "", ""},
        TFilesCase{"BothLogsInOneFile",
                   {"rules.qnz", "keep.map", "out.map", "log.txt", "log.txt"},
                   "",
                   ""},
        TFilesCase{
            "DevicesNeverCollide", {"rules.qnz", "keep.map", "out.map", "null", "null"}, "", ""}),
    [](const ::testing::TestParamInfo<TFilesCase>& info) { return info.param.Name; });

// A log whose link was turned to the input map while the job ran once wrote over the input map.
TEST(BatchJobFilesBug, LogLinkTurnedToTheInputMapDuringTheRunIsRefused) {
  TTempFolder folder;
  WriteFile(folder / "rules.qnz", testing::kSmallSettingsText);
  WriteFile(folder / "in.map", testing::SmallMapBytes());
  const std::string log = folder / "log.txt";
  std::error_code linkError;
  std::filesystem::create_symlink("notes.txt", log, linkError);
  if (linkError) GTEST_SKIP() << "no links here: " << linkError.message();
  // The output map is written first; the log's writer starts second.
  int writers = 0;
  SetWriteStepHook([&](TWriteStep step) {
    if (step != TWriteStep::Resolving || ++writers != 2) return;
    std::filesystem::remove(log);
    std::filesystem::create_symlink("in.map", log);
  });
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunConsole(
      {"/l", folder / "rules.qnz", folder / "in.map", folder / "out.map", log}, out, err);
  SetWriteStepHook({});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "Cannot create file \"" + log + "\". It is also the input map.\n");
  EXPECT_EQ(testing::ReadFile(folder / "in.map"), testing::SmallMapBytes());
}

}  // namespace
}  // namespace tolvane
