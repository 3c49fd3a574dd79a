// The files of a folder job checked as a batch job's are, for every map of the folder: a log or
// the settings file that is one of the maps fails before anything is read or written, and a log
// whose link is turned onto a map while the job runs is refused when it is written.
#include "app/FolderJob.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/ConsoleFrontEnd.h"
#include "base/FileIO.h"
#include "testing/SmallMap.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::SmallMapBytes;
using testing::TTempFolder;
using testing::WriteFile;
namespace fs = std::filesystem;

// A folder with rules.qnz, the maps in/a.map and in/b.map, an empty folder out, and link.txt, a
// link to in/b.map where the system lets the test make links (FLinkError tells why not).
class FolderJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(Path("rules.qnz"), testing::kSmallSettingsText);
    fs::create_directory(fs::u8path(Path("in")));
    fs::create_directory(fs::u8path(Path("out")));
    WriteFile(Path("in/a.map"), SmallMapBytes());
    WriteFile(Path("in/b.map"), SmallMapBytes());
    fs::create_symlink("in/b.map", fs::u8path(Path("link.txt")), FLinkError);
  }
  std::string Path(const std::string& name) const { return FFolder / name; }

  TTempFolder FFolder;
  std::error_code FLinkError;
};

TEST_F(FolderJobTest, AWrittenFileThatIsAFileOfAnyMapFailsBeforeAnything) {
  struct TCase {
    const char* Name;
    // Settings file, input folder, output folder, summary log, detailed log.
    std::vector<std::string> Files;
    // The file named in the message and what it is also; both empty where the job may go on.
    std::string Written;
    std::string AlsoThe;
  };
  const std::vector<TCase> cases = {
      {"AllDistinct", {"rules.qnz", "in", "out", "log.txt", "det.txt"}, "", ""},
      {"InPlace", {"rules.qnz", "in", "in", "log.txt", "det.txt"}, "", ""},
      {"SummaryInTheOutputFolderUnderAMapsName",
       {"rules.qnz", "in", "out", "out/b.map", "det.txt"},
       "out/b.map",
       "the output map"},
      {"DetailedLogIsAMapOfTheInputFolder",
       {"rules.qnz", "in", "out", "log.txt", "in/b.map"},
       "in/b.map",
       "the input map"},
      {"DetailedLogThroughALinkToAMap",
       {"rules.qnz", "in", "out", "log.txt", "link.txt"},
       "link.txt",
       "the input map"},
      {"SettingsFileInTheOutputFolderUnderAMapsName",
       {"out/b.map", "in", "out", "log.txt", "det.txt"},
       "out/b.map",
       "the settings file"},
  };
  for (const TCase& c : cases) {
    if (FLinkError && c.Written == "link.txt") continue;
    fs::remove(fs::u8path(Path("out/b.map")));
    if (c.Files[0] != "rules.qnz") WriteFile(Path(c.Files[0]), testing::kSmallSettingsText);
    std::vector<std::string> args = {"/l", "/d"};
    for (const std::string& name : c.Files) args.push_back(Path(name));
    const TParsedCommandLine parsed = ParseCommandLine(args);
    ASSERT_EQ(parsed.Action, TCommandLineAction::BatchJob) << c.Name;
    TWriteGuard guard;
    try {
      EXPECT_EQ(CheckedFolderJobs(parsed, guard).size(), 2u) << c.Name;
      EXPECT_EQ(c.Written, "") << c.Name << ": no failure";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file \"" + ExpandFileName(Path(c.Written)) +
                                 "\". It is also " + c.AlsoThe)
          << c.Name;
    }
  }
  if (FLinkError) GTEST_SKIP() << "no links here, the other cases passed: " << FLinkError.message();
}

// A log whose link was turned to a map of the input folder while a folder job ran once wrote
// over that map: the folder job's writers were not told the files of its maps.
TEST_F(FolderJobTest, LogLinkTurnedToAMapDuringTheRunIsRefused) {
  if (FLinkError) GTEST_SKIP() << "no links here: " << FLinkError.message();
  const std::string log = Path("log.txt");
  fs::create_symlink("notes.txt", fs::u8path(log));
  // The two maps are written first; the log's writer starts third.
  int writers = 0;
  SetWriteStepHook([&](TWriteStep step) {
    if (step != TWriteStep::Resolving || ++writers != 3) return;
    fs::remove(fs::u8path(log));
    fs::create_symlink("in/a.map", fs::u8path(log));
  });
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      RunConsole({"/s", "/l", Path("rules.qnz"), Path("in"), Path("out"), log}, out, err);
  SetWriteStepHook({});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "Cannot create file \"" + log + "\". It is also the input map.\n");
  EXPECT_EQ(ReadFile(Path("in/a.map")), SmallMapBytes());
  EXPECT_TRUE(fs::exists(fs::u8path(Path("out/b.map"))));
}

}  // namespace
}  // namespace tolvane
