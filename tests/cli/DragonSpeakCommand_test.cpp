// "--dragonspeak" run as a process: the worked example's report, rewrite and new script byte for
// byte, the scripts that cannot be read, and the command's usage and guarded files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "ProgramRun.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::FailedAsBusy;
using testing::ReadFile;
using testing::RunProgram;
using testing::RunTogether;
using testing::TProgramRun;
using testing::TTempFolder;
using testing::WriteFile;

// Folder named at build time that holds the worked example's inputs and its expected outputs
// (report.txt, rewrite.txt, new.ds); tests read from it but never write into it.
const std::string kExample = TOLVANE_DS_EXAMPLE;

class DragonSpeakCommandTest : public ::testing::Test {
 protected:
  // Each test gets fresh copies in its own work folder, so in-place rewrites change only the
  // copies and never the reference files under kExample.
  void SetUp() override {
    for (const char* name : {"example.ds", "example.qnz"})
      WriteFile(FWork / name, ReadFile(kExample + "/" + name));
  }
  // Callers pass only the operands; for example Run({"a.qnz", "a.ds"}) runs the program with
  // "--dragonspeak a.qnz a.ds", given the work and scratch folder paths.
  TProgramRun Run(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {"--dragonspeak"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(TOLVANE_PROGRAM, all, FWork.Path().string(), FScratch.Path().string());
  }
  // Full path of name inside the work folder, the form the program uses when it names a file in an
  // error message.
  std::string Path(const std::string& name) const { return FWork / name; }

  TTempFolder FWork;
  TTempFolder FScratch;
};

// The report run has no third operand, so it only prints; the rewrite run then writes new.ds, and
// both are compared byte for byte with the expected files kept beside the example.
TEST_F(DragonSpeakCommandTest, ExampleGivesItsReportRewriteAndNewScriptExactly) {
  const TProgramRun report = Run({"example.qnz", "example.ds"});
  // Status 1 with an empty standard error: the warnings left in the report set it, not a failure;
  // the notes-only test below exits 0.
  EXPECT_EQ(report.ExitStatus, 1);
  EXPECT_EQ(report.Out, ReadFile(kExample + "/report.txt"));
  EXPECT_EQ(report.Err, "");
  // Without a third operand nothing is written.
  EXPECT_FALSE(std::filesystem::exists(Path("new.ds")));

  const TProgramRun rewrite = Run({"example.qnz", "example.ds", "new.ds"});
  EXPECT_EQ(rewrite.ExitStatus, 1);
  EXPECT_EQ(rewrite.Out, ReadFile(kExample + "/rewrite.txt"));
  EXPECT_EQ(rewrite.Err, "");
  EXPECT_EQ(ReadFile(Path("new.ds")), ReadFile(kExample + "/new.ds"));
  // Rewriting to another name leaves the source script as it was.
  EXPECT_EQ(ReadFile(Path("example.ds")), ReadFile(kExample + "/example.ds"));
}

TEST_F(DragonSpeakCommandTest, RewritesTheScriptInPlace) {
  const TProgramRun run = Run({"example.qnz", "example.ds", "example.ds"});
  // Writing back over the input still exits 1, because the example's warnings remain after the
  // rewrite.
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(ReadFile(Path("example.ds")), ReadFile(kExample + "/new.ds"));
}

// Two rewrites of one script in place at once, each with its own rule: both rules land, or the
// second fails with status 1 and the script holds the first's work alone.
TEST_F(DragonSpeakCommandTest, ConcurrentRewritesInPlaceLoseNoRule) {
  // Fifty repeats, because a race between the two runs may show up only now and then.
  constexpr int kPairs = 50;
  // Each settings file maps one number in a different section, so each run changes exactly one
  // parameter and its effect can be seen on its own.
  WriteFile(Path("objects.qnz"), "QUENZ1\r\nTolvane 1.20\r\n<Objects>\r\n262->1262\r\n<END>\r\n");
  WriteFile(Path("floors.qnz"), "QUENZ1\r\nTolvane 1.20\r\n<Floors>\r\n41->1041\r\n<END>\r\n");
  // Builds the script from the two numbers, so the expected result can be built from whichever
  // runs succeeded.
  const auto script = [](const char* object, const char* floor) {
    return std::string("DSPK V04.00 Furcadia\r\n(0:3) When somebody moves into object type ") +
           object + ",\r\n(0:2) When somebody moves into floor type " + floor +
           ",\r\n*Endtriggers* 8888 *Endtriggers*\r\n";
  };
  for (int pair = 0; pair < kPairs; ++pair) {
    // Reset before every pair so each pair starts from the unmapped numbers 262 and 41.
    WriteFile(Path("dream.ds"), script("262", "41"));
    const auto [a, b] = RunTogether(TOLVANE_PROGRAM, FWork.Path().string(),
                                    {"--dragonspeak", "objects.qnz", "dream.ds", "dream.ds"},
                                    {"--dragonspeak", "floors.qnz", "dream.ds", "dream.ds"});
    // Each number is expected changed only if its run exited 0: if a succeeds and b fails as busy,
    // the script must read 1262 and 41; if both succeed, 1262 and 1041, so the second run worked
    // on the first's output.
    EXPECT_EQ(ReadFile(Path("dream.ds")),
              script(a.ExitStatus == 0 ? "1262" : "262", b.ExitStatus == 0 ? "1041" : "41"))
        << "pair " << pair;
    for (const TProgramRun& run : {a, b}) {
      // Any status other than success or a busy failure is an error in its own right.
      EXPECT_TRUE(run.ExitStatus == 0 || FailedAsBusy(run)) << run.ExitStatus << " " << run.Err;
    }
    // Stops at the first failing pair rather than repeating the same failures fifty times.
    if (HasFailure()) break;
  }
}

// examples/example.ds under examples/example.qnz, as the README runs it: every kind of warning
// those rules can cause (they change objects, floors, walls and regions, each to a number below
// 50000), each safe number renumbered by the rewrite.
TEST_F(DragonSpeakCommandTest, ProjectsExampleScriptGivesEveryWarningTheExampleRulesCanCause) {
  // The project's examples folder, not the worked example under kExample.
  const std::string examples = TOLVANE_EXAMPLES;
  WriteFile(Path("dream.ds"), ReadFile(examples + "/example.ds"));
  WriteFile(Path("rules.qnz"), ReadFile(examples + "/example.qnz"));
  const TProgramRun report = Run({"rules.qnz", "dream.ds"});
  EXPECT_EQ(report.ExitStatus, 1);
  EXPECT_EQ(report.Err, "");
  // Most entries are prefixes that end before the explanation; find matches them anywhere in the
  // output, so their order is not checked.
  const char* kWarnings[] = {
      "warning: objects 12->40 in (0:17) parameter 1\n",
      "warning: floors 1->20 in (0:2) parameter 1\n",
      "warning: floors 2->21 in (0:2) parameter 1\n",
      "warning: regions 1->2 in (0:26) parameter 1\n",
      "warning: objects 12->40 in (1:1013) parameter 3\n",
      "warning: objects %lamp in (5:4) parameter 1: a variable; not checked\n",
      "warning: regions range 1..4 in (0:27) parameters 1-2: ",
      "warning: regions threshold 1 in (5:122) parameter 1: ",
      "warning: floors arithmetic in (5:28): ",
      "warning: floors number copied into a variable by (5:380); ",
      "warning: walls wall shape 3 in (0:64) parameter 1: ",
      "warning: walls wall texture 1 in (0:65) parameter 1: ",
      "warning: objects 12->40 in (0:3) parameter 1: not rewritten, statement out of step\n",
      "warning: (2:5) is not a known DS line; ",
      "note: indented comment with numbers or text; ",
  };
  for (const char* warning : kWarnings) {
    EXPECT_NE(report.Out.find(warning), std::string::npos) << warning << "\n" << report.Out;
  }

  const TProgramRun rewrite = Run({"rules.qnz", "dream.ds", "new.ds"});
  EXPECT_EQ(rewrite.ExitStatus, 1);
  // In the rewrite the same change that was a warning in the report is told as a note, and the
  // warning form must be gone.
  EXPECT_NE(rewrite.Out.find(": note: objects 12->40 in (0:17) parameter 1\n"), std::string::npos);
  EXPECT_EQ(rewrite.Out.find(": warning: objects 12->40 in (0:17)"), std::string::npos);
  const std::string renumbered = ReadFile(Path("new.ds"));
  // The (0:17) parameter is renumbered from 12 to 40.
  EXPECT_NE(renumbered.find("(0:17) When somebody picks up object type 40,"), std::string::npos);
  // Nothing after the footer is read.
  EXPECT_NE(renumbered.find("floor 1, object 12, region 1."), std::string::npos);
}

TEST_F(DragonSpeakCommandTest, ExitsZeroWhenOnlyNotesRemain) {
  WriteFile(Path("a.ds"), "  * floor 7\r\n(0:3) 12\r\n");
  WriteFile(Path("a.qnz"), "QUENZ1\r\nTolvane 1.20\r\n<Objects>\r\n12->40\r\n<END>\r\n");
  const TProgramRun run = Run({"a.qnz", "a.ds", "b.ds"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "a.ds:1: note: indented comment with numbers or text; read as a comment, the game may "
            "read it\na.ds:2: note: objects 12->40 in (0:3) parameter 1\n");
  // The comment is kept byte for byte, including its "floor 7"; only the parameter becomes 40.
  EXPECT_EQ(ReadFile(Path("b.ds")), "  * floor 7\r\n(0:3) 40\r\n");
}

// Zero, one and four operands: fewer than two or more than three all give the usage line and
// status 2.
TEST_F(DragonSpeakCommandTest, UsageErrorsExitTwo) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"example.qnz"}, {"example.qnz", "example.ds", "a.ds", "b.ds"}}) {
    const TProgramRun run = Run(args);
    EXPECT_EQ(run.ExitStatus, 2) << args.size();
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "usage: furcadia-tolvane --dragonspeak SETTINGSFILE SCRIPT.ds [NEW.ds]\n");
  }
}

TEST_F(DragonSpeakCommandTest, NeverWritesOverTheSettingsFile) {
  const std::string before = ReadFile(Path("example.qnz"));
  // The output is named as the settings file: the run is refused with nothing on standard output,
  // and the settings file keeps its contents.
  const TProgramRun run = Run({"example.qnz", "example.ds", "example.qnz"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("example.qnz"), std::string::npos) << run.Err;
  EXPECT_EQ(ReadFile(Path("example.qnz")), before);
}

TEST_F(DragonSpeakCommandTest, SettingsFileThatIsNoneWarnsAndReadsWithoutRules) {
  WriteFile(Path("none.qnz"), "not settings\r\n");
  const TProgramRun run = Run({"none.qnz", "example.ds"});
  EXPECT_EQ(run.ExitStatus, 0);
  // A file without a settings header is only warned about; the script is still read, with no
  // rules, and the status stays 0.
  EXPECT_EQ(run.Err, "Warning: \"none.qnz\" is not a settings file: no rules were loaded.\n");
  EXPECT_EQ(run.Out,
            "example.ds:4: note: indented comment with numbers or text; read as a comment, the "
            "game may read it\n");
}

// A script that cannot be read, made in the work folder. Its message names it by its full path
// with the system's reason, or, where Reason is kPipesAreNotRead, by its name as given.
struct TUnreadable {
  // Shown as the test's name and in failure messages.
  const char* Name;
  // Creates the unreadable entry in the work folder if needed and returns the name to pass as the
  // script.
  std::string (*Make)(const TTempFolder& work);
  // The reason text expected after the file's full path in the message.
  const char* Reason;
};

// Compared by address, not by text, so only the row holding this very pointer takes the pipe form
// of the message.
constexpr const char* kPipesAreNotRead = "pipes are not read";

// Lets gtest print a row by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const TUnreadable& row) {
  return out << row.Name;
}

const TUnreadable kUnreadable[] = {
    {"Missing", [](const TTempFolder&) { return std::string("missing.ds"); },
     "No such file or directory"},
    {"Folder",
     [](const TTempFolder& work) {
       std::filesystem::create_directory(work.Path() / "folder.ds");
       return std::string("folder.ds");
     },
     "Is a directory"},
    {"Fifo",
     [](const TTempFolder& work) {
       mkfifo((work / "fifo.ds").c_str(), 0600);
       return std::string("fifo.ds");
     },
     kPipesAreNotRead},
    {"Device", [](const TTempFolder&) { return std::string("/dev/null"); }, "Not a regular file"},
    {"OverSixtyFourMebibytes",
     [](const TTempFolder& work) {
       std::ofstream(work / "big.ds").put('x');
       // (64 << 20) + 1 is 67108865 bytes, one byte over 64 MiB.
       std::filesystem::resize_file(work / "big.ds", (std::uintmax_t{64} << 20) + 1);
       return std::string("big.ds");
     },
     "File too large"},
};

// Runs the unreadable cases with the same work folder and Run helper as the other tests.
class DragonSpeakUnreadable : public DragonSpeakCommandTest,
                              public ::testing::WithParamInterface<TUnreadable> {};

TEST_P(DragonSpeakUnreadable, FailsWithStatusOneNamingTheScriptAndWritesNothing) {
  // Made once and tried both in report mode and in rewrite mode.
  const std::string script = GetParam().Make(FWork);
  for (const bool rewrite : {false, true}) {
    const TProgramRun run =
        rewrite ? Run({"example.qnz", script, "new.ds"}) : Run({"example.qnz", script});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Out, "");
    // An absolute name such as "/dev/null" stays as it is; "missing.ds" becomes its path in the
    // work folder.
    const std::string full = script[0] == '/' ? script : Path(script);
    // The pipe message names the script as given and has no "Cannot open file" part.
    EXPECT_EQ(run.Err, GetParam().Reason == kPipesAreNotRead
                           ? "furcadia-tolvane: " + script + ": pipes are not read.\n"
                           : "furcadia-tolvane: Cannot open file \"" + full + "\". " +
                                 GetParam().Reason + ".\n");
    // A failed rewrite leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("new.ds")));
  }
}

// Each case is named by its row, so it reports as, for example,
// Scripts/DragonSpeakUnreadable.FailsWithStatusOneNamingTheScriptAndWritesNothing/Fifo.
INSTANTIATE_TEST_SUITE_P(Scripts, DragonSpeakUnreadable, ::testing::ValuesIn(kUnreadable),
                         [](const ::testing::TestParamInfo<TUnreadable>& info) {
                           return std::string(info.param.Name);
                         });

// A folder job takes the whole dream: its scripts renumbered with the maps' rules, its other
// files copied into a new folder; what it cannot copy is named, and the scripts' warnings go to
// standard error without changing the status.
class DreamFolderJobTest : public DragonSpeakCommandTest {
 protected:
  // Unlike Run, adds no "--dragonspeak": the operands choose the folder job themselves.
  TProgramRun Job(const std::vector<std::string>& args) const {
    return RunProgram(TOLVANE_PROGRAM, args, FWork.Path().string(), FScratch.Path().string());
  }
  // One script under an upper-case .DS name, two plain files to copy, and a subfolder, a leftover
  // temporary name and a FIFO, each of which must not be copied.
  void MakeDream() {
    std::filesystem::create_directories(Path("dream/sub"));
    std::filesystem::create_directories(Path("new"));
    WriteFile(Path("dream/Example.DS"), ReadFile(kExample + "/example.ds"));
    // The length is given so the NUL and the bytes after it stay in the file and the copy can be
    // checked as binary.
    WriteFile(Path("dream/sound.wav"), std::string("RIFF\0\1\2", 7));
    // Looks like a rule but is no script, so it must be copied unchanged.
    WriteFile(Path("dream/notes.txt"), "12->40\r\n");
    WriteFile(Path("dream/sub/inner.txt"), "not copied");
    WriteFile(Path("dream/.tolvane-1-2-3-left"), "left by a killed run");
    mkfifo(Path("dream/pipe").c_str(), 0600);
  }
};

TEST_F(DreamFolderJobTest, ScriptsAreRenumberedAndOtherFilesCopiedIntoANewFolder) {
  MakeDream();
  std::filesystem::create_symlink("gone.wav", Path("dream/dangling.wav"));
  const TProgramRun run = Job({"example.qnz", "dream", "new"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  // Only sound.wav and notes.txt count as other files copied.
  EXPECT_EQ(run.Out,
            "Example.DS\n8 parameters rewritten, 9 lines to check by hand\n\n"
            "2 other files copied\n");
  // The upper-case .DS name is still handled as a script and renumbered.
  EXPECT_EQ(ReadFile(Path("new/Example.DS")), ReadFile(kExample + "/new.ds"));
  EXPECT_EQ(ReadFile(Path("new/sound.wav")), std::string("RIFF\0\1\2", 7));
  EXPECT_EQ(ReadFile(Path("new/notes.txt")), "12->40\r\n");
  EXPECT_NE(run.Err.find("furcadia-tolvane: dangling.wav: not copied, a link to a file that does "
                         "not exist"),
            std::string::npos)
      << run.Err;
  for (const char* name : {"new/sub", "new/pipe", "new/.tolvane-1-2-3-left", "new/dangling.wav"})
    EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
  EXPECT_NE(run.Err.find("furcadia-tolvane: pipe: not copied, not a regular file"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("furcadia-tolvane: .tolvane-1-2-3-left: not copied, a temporary file"),
            std::string::npos);
  // Script warnings go to standard error under the folder-relative path, and the status stays 0.
  EXPECT_NE(run.Err.find("dream/Example.DS:12: warning: objects 13->60000 in (0:18) parameter 1: "
                         "not rewritten, 60000 is 50000 or more\n"),
            std::string::npos);
}

TEST_F(DreamFolderJobTest, InPlaceAScriptNoRuleChangesIsNotWritten) {
  std::filesystem::create_directories(Path("dream"));
  // a.ds holds a mapped number; b.ds holds 77, which no rule maps.
  WriteFile(Path("dream/a.ds"), "(0:3) 12\r\n");
  WriteFile(Path("dream/b.ds"), "(0:3) 77\r\n");
  // b.ds is dated 48 hours back, so an unchanged time after the run shows the file was not
  // written.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::filesystem::last_write_time(Path("dream/b.ds"), old);
  const TProgramRun run = Job({"/s", "example.qnz", "dream", "dream"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(ReadFile(Path("dream/a.ds")), "(0:3) 40\r\n");
  EXPECT_EQ(std::filesystem::last_write_time(Path("dream/b.ds")), old);
}

TEST_F(DreamFolderJobTest, TellsTwentyWarningsThenTheCommandThatListsThemAll) {
  std::filesystem::create_directories(Path("dream"));
  std::string script;
  // Twenty-five lines, each with its own variable, so line i+1 warns about %v i.
  for (int i = 0; i < 25; ++i) script += "(5:4) %v" + std::to_string(i) + "\r\n";
  WriteFile(Path("dream/x.ds"), script);
  const TProgramRun run = Job({"/s", "example.qnz", "dream", "dream"});
  EXPECT_EQ(run.ExitStatus, 0);
  std::string expected;
  // Only the first twenty warnings are printed; the remaining five are summed up with the command
  // that lists them all.
  for (int i = 0; i < 20; ++i) {
    expected += "dream/x.ds:" + std::to_string(i + 1) + ": warning: objects %v" +
                std::to_string(i) + " in (5:4) parameter 1: a variable; not checked\n";
  }
  expected +=
      "furcadia-tolvane: 5 more warnings in dream/x.ds; \"furcadia-tolvane --dragonspeak "
      "example.qnz dream/x.ds\" lists them all\n";
  EXPECT_EQ(run.Err, expected);
}

TEST_F(DreamFolderJobTest, AScriptThatCannotBeReadIsAFailedItem) {
  std::filesystem::create_directories(Path("dream"));
  WriteFile(Path("dream/a.ds"), "(0:3) 12\r\n");
  mkfifo(Path("dream/b.ds").c_str(), 0600);
  const TProgramRun run = Job({"/s", "example.qnz", "dream", "dream"});
  EXPECT_EQ(run.ExitStatus, 1);
  // The unreadable script fails the job with status 1 but does not stop it: a.ds is still
  // rewritten.
  EXPECT_EQ(run.Err, "b.ds: pipes are not read.\n");
  EXPECT_EQ(ReadFile(Path("dream/a.ds")), "(0:3) 40\r\n");
}

TEST_F(DreamFolderJobTest, AFolderWithNeitherMapNorScriptFails) {
  std::filesystem::create_directories(Path("empty"));
  std::filesystem::create_directories(Path("new"));
  WriteFile(Path("empty/readme.txt"), "no dream here");
  const TProgramRun run = Job({"example.qnz", "empty", "new"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Out, "");
  // A folder without a map or script fails before anything is written into the new folder.
  EXPECT_EQ(run.Err,
            "The folder \"empty\" holds neither a map (*.map) nor a DragonSpeak script (*.ds): "
            "there is nothing to renumber.\n");
  EXPECT_TRUE(std::filesystem::is_empty(Path("new")));
}

}  // namespace
}  // namespace tolvane
