// The built program run as a process with no display: every console outcome of the command line,
// with its exit status, standard output, standard error and the files it writes or leaves alone.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "ProgramRun.h"
#include "app/CommandLine.h"
#include "app/ConsoleUsage.h"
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

const std::string kHelpLine = ConsoleHelpText() + "\n";

std::string JoinLines(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// Map layers of a map 2 places wide and 1 row high, in file order.
struct TTinyMap {
  std::vector<std::uint16_t> Floors, Objects;
  std::vector<std::uint8_t> Walls;
  std::vector<std::uint16_t> Regions, Effects;
};

std::string MapBytes(const TTinyMap& map) {
  std::string bytes = "MAP V01.40 Furcadia\nwidth=2\nheight=1\nBODY\n";
  const auto words = [&](const std::vector<std::uint16_t>& values) {
    for (const std::uint16_t v : values) {
      bytes += static_cast<char>(v & 0xFF);
      bytes += static_cast<char>(v >> 8);
    }
  };
  words(map.Floors);
  words(map.Objects);
  bytes.append(map.Walls.begin(), map.Walls.end());
  words(map.Regions);
  words(map.Effects);
  return bytes;
}

// Place 0 holds object 12 and walls 3 (NW) and 3 (NE); place 1 floor 2, NE wall 5, effect 7.
const TTinyMap kInputMap = {{1, 2}, {12, 0}, {3, 3, 0, 5}, {0, 0}, {0, 7}};
const TTinyMap kOutputMap = {{1, 20}, {40, 0}, {9, 9, 0, 5}, {0, 0}, {0, 8}};

const std::vector<std::string> kSettingsLines = {
    "QUENZ1",  "Tolvane 1.20", "<Objects>", "12->40",    "<END>", "<Floors>",  "2->20", "<END>",
    "<Walls>", "3->9",         "<END>",     "<Regions>", "<END>", "<Effects>", "7->8",  "<END>"};

std::vector<std::string> SummaryLines(const std::string& input, const std::string& output) {
  return {"==Furcadia Tolvane Summary==",
          "Input: " + input,
          "Output: " + output,
          "",
          "==Objects==",
          "12->40=1",
          "",
          "==Floors==",
          "2->20=1",
          "",
          "==Walls==",
          "3->9=2",
          "",
          "==Regions==",
          "",
          "==Effects==",
          "7->8=1",
          "",
          "==Log End=="};
}

const std::vector<std::string> kDetailedLines = {"==Furcadia Tolvane Detailed Log==",
                                                 "",
                                                 "Object: 12->40 at 0,0",
                                                 "Wall NW: 3->9 @ 0,0",
                                                 "Wall NE: 3->9 @ 0,0",
                                                 "Floor: 2->20 @ 2,0",
                                                 "Effect: 7->8 @ 2,0"};

// A working folder holding a.qnz and in.map; the program runs in it.
class ConsoleRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(Path("a.qnz"), JoinLines(kSettingsLines, "\r\n"));
    WriteFile(Path("in.map"), MapBytes(kInputMap));
  }

  std::string Path(const std::string& name) const { return FWork / name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  TProgramRun Run(const std::vector<std::string>& args,
                  const std::vector<std::string>& env = {}) const {
    return RunCommand(TOLVANE_PROGRAM, args, env);
  }
  // The program started by a shell that first runs setup (a redirection of its own, a limit), so
  // that it starts with the standard streams and limits that setup leaves.
  TProgramRun RunAfter(const std::string& setup, const std::vector<std::string>& args) const {
    std::vector<std::string> shellArgs = {"-c", setup + " exec \"$0\" \"$@\"", TOLVANE_PROGRAM};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return RunCommand("/bin/sh", shellArgs);
  }
  TProgramRun RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}) const {
    return RunProgram(program, args, FWork.Path().string(), FScratch.Path().string(), env);
  }
  // The names in the working folder, to show that a run wrote nothing.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FWork.Path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempFolder FWork;
  TTempFolder FScratch;
};

TEST_F(ConsoleRunTest, HelpGoesToStandardOutput) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"/?"}, {"/s", "/?"}, {"/?", "a.qnz", "in.map", "out.map"}}) {
    const TProgramRun run = Run(args);
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_EQ(run.Out, kHelpLine);
    EXPECT_EQ(run.Err, "");
  }
  EXPECT_FALSE(Exists("out.map"));
}

// "--help" and "--version" as the only argument answer on standard output; with anything else
// they are file names as any other.
TEST_F(ConsoleRunTest, HelpAndVersionOptionsOfTheConsole) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> answers = {
      {{"--help"}, kHelpLine}, {{"--version"}, "furcadia-tolvane 1.20\n"}};
  for (const auto& [args, out] : answers) {
    const TProgramRun run = Run(args);
    EXPECT_EQ(run.ExitStatus, 0) << args[0];
    EXPECT_EQ(run.Out, out) << args[0];
    EXPECT_EQ(run.Err, "") << args[0];
  }
  const TProgramRun run = Run({"--version", "in.map"});
  EXPECT_EQ(run.ExitStatus, 2);
  EXPECT_EQ(run.Err, kHelpLine);
}

// The help in a terminal: the window's fixed text first, unchanged, then what a terminal user
// needs: the command's real name, its console commands, the exit statuses, the manual.
TEST_F(ConsoleRunTest, HelpInATerminalAddsTheConsoleLinesAfterTheFixedText) {
  const std::string out = Run({"--help"}).Out;
  ASSERT_EQ(out.rfind(HelpText() + "\n\n", 0), 0u) << out;
  const std::string added = out.substr(HelpText().size());
  for (const char* line :
       {"\n  furcadia-tolvane [/s] [/?] [/l] [/d] settingsfile infile outfile [logfile] "
        "[detailedlogfile]\n",
        "\n  furcadia-tolvane --help ", "\n  furcadia-tolvane --version ", "(/s, not -s)",
        "Exit status: 0 the job worked (also /?, --help and --version)\n", " 1 the job failed",
        " 2 the command line is wrong", "man furcadia-tolvane",
        "man -l build/release/packaging/furcadia-tolvane.1"}) {
    EXPECT_NE(added.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(added.find("program ["), std::string::npos);
}

// A Unix habit: "-s" where the settings file or the input map goes, naming no file, is a usage
// error (status 2) that says how options are written, and nothing is read or written (here the
// output map would have been the input map). An existing file of such a name is used, and the
// output may have any name.
TEST_F(ConsoleRunTest, UnixStyleOptionAtAFileReadIsAUsageError) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"-s", "a.qnz", "in.map", "out.map"}, "-s"},
      {{"/l", "--silent", "a.qnz", "in.map", "log.txt"}, "--silent"},
      {{"a.qnz", "-d", "in.map", "out.map"}, "-d"},
  };
  for (const auto& [args, option] : cases) {
    const TProgramRun run = Run(args);
    EXPECT_EQ(run.ExitStatus, 2) << option;
    EXPECT_EQ(run.Out, "") << option;
    EXPECT_EQ(run.Err, "furcadia-tolvane: \"" + option +
                           "\" is no file, and options are written with \"/\", such as /s.\n"
                           "Try \"furcadia-tolvane --help\".\n");
  }
  EXPECT_EQ(Names(), std::vector<std::string>({"a.qnz", "in.map"}));
  EXPECT_EQ(ReadFile(Path("in.map")), MapBytes(kInputMap));

  WriteFile(Path("-rules.qnz"), JoinLines(kSettingsLines, "\r\n"));
  const TProgramRun run = Run({"/s", "-rules.qnz", "in.map", "-new.map"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(ReadFile(Path("-new.map")), MapBytes(kOutputMap));
}

// A settings file that is no settings file (no magic line, or text that does not decode) runs
// the job with no rules, as the window does, but says so on standard error, also with "/s"; the
// status stays 0. A settings file with empty sections is no cause for a warning.
TEST_F(ConsoleRunTest, WarnsWhenTheSettingsFileIsNotOne) {
  WriteFile(Path("rules.qnz"), JoinLines({"Tolvane 1.20", "<Objects>", "12->40", "<END>"}, "\r\n"));
  WriteFile(Path("bad-utf8.qnz"), "\xEF\xBB\xBFQUENZ1\r\n<Objects>\r\n12->40\xFF\r\n<END>\r\n");
  WriteFile(Path("empty.qnz"), "");
  for (const char* settings : {"rules.qnz", "bad-utf8.qnz", "empty.qnz"}) {
    for (const char* silent : {"/s", "/x"}) {
      const TProgramRun run = Run({silent, settings, "in.map", "out.map"});
      EXPECT_EQ(run.ExitStatus, 0) << settings;
      EXPECT_EQ(run.Err, std::string("Warning: \"") + settings +
                             "\" is not a settings file: no rules were loaded.\n")
          << settings;
      EXPECT_EQ(ReadFile(Path("out.map")), MapBytes(kInputMap)) << settings;
      if (std::string(silent) == "/s") {
        EXPECT_EQ(run.Out, "") << settings;
      }
    }
  }
  WriteFile(Path("no-rules.qnz"),
            JoinLines({"QUENZ1", "Tolvane 1.20", "<Objects>", "<END>"}, "\r\n"));
  const TProgramRun run = Run({"/s", "no-rules.qnz", "in.map", "out.map"});
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_EQ(run.Err, "");
}

// Command lines that do no job: the help or the parameter error on standard error, status 2,
// nothing loaded, run or written.
TEST_F(ConsoleRunTest, BadCommandLinesGoToStandardError) {
  const std::string parameterError = ParameterErrorText() + "\n";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, kHelpLine + "No display: the window cannot be opened.\n"},
      {{"/s", "a.qnz", "in.map"}, kHelpLine},
      {{"/l", "/d"}, kHelpLine},
      {{"a.qnz", "in.map", "out.map", "/s"}, parameterError},
      {{"a.qnz", "/?"}, parameterError},
  };
  for (const auto& [args, err] : cases) {
    const TProgramRun run = Run(args);
    EXPECT_EQ(run.ExitStatus, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(run.Out, "") << ::testing::PrintToString(args);
    EXPECT_EQ(run.Err, err) << ::testing::PrintToString(args);
  }
  EXPECT_EQ(Names(), std::vector<std::string>({"a.qnz", "in.map"}));
}

// Without "/s" the summary a results dialog would show goes to standard output; both named logs
// are written. Absolute paths are file names, not options.
TEST_F(ConsoleRunTest, BatchJobPrintsSummaryAndWritesFiles) {
  const TProgramRun run = Run({"/l", "/d", Path("a.qnz"), Path("in.map"), Path("out.map"),
                               Path("log.txt"), Path("det.txt")});
  const std::vector<std::string> summary = SummaryLines(Path("in.map"), Path("out.map"));
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_EQ(run.Out, JoinLines(summary, "\n"));
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(ReadFile(Path("out.map")), MapBytes(kOutputMap));
  EXPECT_EQ(ReadFile(Path("log.txt")), JoinLines(summary, "\r\n"));
  EXPECT_EQ(ReadFile(Path("det.txt")), JoinLines(kDetailedLines, "\r\n"));
  EXPECT_EQ(ReadFile(Path("in.map")), MapBytes(kInputMap));
}

// Whether something accepts connections on the X socket of display number in Linux's abstract
// namespace, where an X server (or a test's silent socket) listens beside the socket file.
bool AbstractXSocketAnswers(int number) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), size) == 0;
  close(fd);
  return answers;
}

// An X display number from first on with no server behind it on this machine. Tests that run at
// the same time start from different numbers, so that one's silent server is not another's
// missing one.
std::string DisplayWithNoServer(int first) {
  for (int number = first;; ++number) {
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) &&
        !AbstractXSocketAnswers(number)) {
      return ":" + std::to_string(number);
    }
  }
}

// A display that is named but cannot be reached (no X server there, a Wayland socket nobody
// listens on) does not stop a batch job: it runs in the console, as with no display at all.
TEST_F(ConsoleRunTest, UnreachableDisplayRunsTheBatchJobInTheConsole) {
  const std::string deadSocket = FScratch / "wayland-dead";
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", deadSocket.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);  // the socket file stays; nobody answers on it
  const std::string display = "DISPLAY=" + DisplayWithNoServer(59);
  const std::vector<std::vector<std::string>> environments = {
      {display},
      {"WAYLAND_DISPLAY=wayland-dead", "XDG_RUNTIME_DIR=" + FScratch.Path().string()},
      {"WAYLAND_DISPLAY=" + deadSocket, display},
      {"DISPLAY=nosuchhost.invalid:0"},
  };
  for (const auto& env : environments) {
    SCOPED_TRACE(::testing::PrintToString(env));
    std::filesystem::remove(Path("out.map"));
    const TProgramRun run = Run({"/s", "a.qnz", "in.map", "out.map"}, env);
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(ReadFile(Path("out.map")), MapBytes(kOutputMap));
  }
}

// A socket that accepts connections (the system does, up to its backlog) and never answers, at
// path, or at a name in Linux's abstract namespace.
class TSilentSocket {
 public:
  TSilentSocket(const std::string& path, bool abstract) : FPath(abstract ? "" : path) {
    FFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    if (bind(FFd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(FFd, 8) != 0) {
      throw std::runtime_error("cannot listen on " + path);
    }
  }
  ~TSilentSocket() {
    close(FFd);
    if (!FPath.empty()) unlink(FPath.c_str());
  }
  TSilentSocket(const TSilentSocket&) = delete;
  TSilentSocket& operator=(const TSilentSocket&) = delete;

 private:
  std::string FPath;
  int FFd = -1;
};

// A display setting that cannot be used once aborted a batch job (no plugin for the platform
// named) or held it for ever (a display that accepts and stays silent): the job runs in the
// console, which says why.
TEST_F(ConsoleRunTest, UnusableDisplaySettingRunsTheBatchJobInTheConsole) {
  const std::string display = DisplayWithNoServer(159);
  const TSilentSocket silentX("/tmp/.X11-unix/X" + display.substr(1), true);
  const std::string silentWayland = FScratch / "wayland-silent";
  const TSilentSocket silentCompositor(silentWayland, false);
  const auto noPlatform = [](const std::string& value) {
    return "furcadia-tolvane: QT_QPA_PLATFORM=\"" + value +
           "\" names no platform whose window can be opened here: the command line runs in the "
           "console.\n";
  };
  const auto silent = [](const std::string& variable, const std::string& value) {
    return "furcadia-tolvane: " + variable + "=\"" + value +
           "\" names a display that does not answer: the command line runs in the console.\n";
  };
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"QT_QPA_PLATFORM=bogus"}, noPlatform("bogus")},
      {{"QT_QPA_PLATFORM=bogus:size=3;xcb", "DISPLAY=" + display}, noPlatform("bogus:size=3;xcb")},
      {{"DISPLAY=" + display}, silent("DISPLAY", display)},
      {{"WAYLAND_DISPLAY=" + silentWayland}, silent("WAYLAND_DISPLAY", silentWayland)},
  };
  for (const auto& [env, err] : cases) {
    SCOPED_TRACE(::testing::PrintToString(env));
    std::filesystem::remove(Path("out.map"));
    const TProgramRun run = Run({"/s", "a.qnz", "in.map", "out.map"}, env);
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_EQ(run.Err, err);
    EXPECT_EQ(ReadFile(Path("out.map")), MapBytes(kOutputMap));
  }
}

TEST_F(ConsoleRunTest, SilentBatchJobPrintsNothing) {
  // Relative names, as given, run in the working folder; "/d" alone puts the fourth name to
  // the detailed log.
  const TProgramRun run = Run({"/s", "/d", "a.qnz", "in.map", "out.map", "det.txt"});
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(ReadFile(Path("out.map")), MapBytes(kOutputMap));
  EXPECT_EQ(ReadFile(Path("det.txt")), JoinLines(kDetailedLines, "\r\n"));
  EXPECT_EQ(Names(), std::vector<std::string>({"a.qnz", "det.txt", "in.map", "out.map"}));
}

// A failing batch job: its message with the error box's "." rule on standard error, status 1,
// nothing on standard output, no output map and no log written; an existing output map is left
// as it was.
TEST_F(ConsoleRunTest, FailingBatchJobReportsMessage) {
  WriteFile(Path("bad-rule.qnz"),
            JoinLines({"QUENZ1", "Tolvane 1.20", "<Floors>", "12 ->40", "<END>"}, "\r\n"));
  WriteFile(Path("not-a-map.map"), "HELLO\nBODY\n");
  WriteFile(Path("protected.map"), "MAP V01.40 Furcadia\nwidth=2\nheight=1\nnoload=1\nBODY\n");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"missing.qnz", "in.map", "out.map"},
       "Cannot open file \"" + Path("missing.qnz") + "\". No such file or directory.\n"},
      // The rule check warns of the line before the job fails on it.
      {{"bad-rule.qnz", "in.map", "out.map"},
       "bad-rule.qnz:4: warning: floors rule \"12 ->40\" does not convert: ''12 '' is not a valid "
       "integer value (a space after a number); a run stops at it\n''12 '' is not a valid integer "
       "value.\n"},
      {{"a.qnz", "missing.map", "out.map"},
       "Cannot open file \"" + Path("missing.map") + "\". No such file or directory.\n"},
      {{"a.qnz", "not-a-map.map", "out.map"}, "Not a recognised Furcadia MAP file.\n"},
      {{"a.qnz", "protected.map", "out.map"}, "Map appears to be encrypted!\n"},
      {{"a.qnz", "in.map", "no-folder/out.map"},
       "Cannot create file \"" + Path("no-folder/out.map") + "\". No such file or directory.\n"},
  };
  for (const auto& [args, err] : cases) {
    for (const char* silent : {"/s", "/x"}) {
      std::vector<std::string> fullArgs = {silent, "/l", "/d"};
      fullArgs.insert(fullArgs.end(), args.begin(), args.end());
      fullArgs.insert(fullArgs.end(), {"log.txt", "det.txt"});
      const TProgramRun run = Run(fullArgs);
      EXPECT_EQ(run.ExitStatus, 1) << ::testing::PrintToString(fullArgs);
      EXPECT_EQ(run.Out, "") << ::testing::PrintToString(fullArgs);
      EXPECT_EQ(run.Err, err) << ::testing::PrintToString(fullArgs);
    }
  }
  EXPECT_EQ(Names(), std::vector<std::string>(
                         {"a.qnz", "bad-rule.qnz", "in.map", "not-a-map.map", "protected.map"}));

  WriteFile(Path("out.map"), "an older map");
  EXPECT_EQ(Run({"/s", "a.qnz", "protected.map", "out.map"}).ExitStatus, 1);
  EXPECT_EQ(ReadFile(Path("out.map")), "an older map");
}

// A log named like the input map once wrote the summary over the user's only copy, and one named
// like the settings file over the rules: now the job fails before anything is read or written.
// Devices never collide, so both logs may go to /dev/null, which stays a device.
TEST_F(ConsoleRunTest, WrittenFileThatIsAlsoAnotherOfTheJobFailsFirst) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"a.qnz", "in.map", "out.map", "in.map"}, "in.map\". It is also the input map.\n"},
      {{"a.qnz", "in.map", "out.map", "a.qnz"}, "a.qnz\". It is also the settings file.\n"},
      {{"a.qnz", "in.map", "a.qnz"}, "a.qnz\". It is also the settings file.\n"},
  };
  for (const auto& [names, err] : cases) {
    std::vector<std::string> args = {"/s", "/l"};
    args.insert(args.end(), names.begin(), names.end());
    const TProgramRun run = Run(args);
    EXPECT_EQ(run.ExitStatus, 1) << ::testing::PrintToString(args);
    EXPECT_EQ(run.Err, "Cannot create file \"" + Path(err)) << ::testing::PrintToString(args);
  }
  EXPECT_EQ(Names(), std::vector<std::string>({"a.qnz", "in.map"}));
  EXPECT_EQ(ReadFile(Path("in.map")), MapBytes(kInputMap));
  EXPECT_EQ(ReadFile(Path("a.qnz")), JoinLines(kSettingsLines, "\r\n"));

  const TProgramRun run =
      Run({"/s", "/l", "/d", "a.qnz", "in.map", "out.map", "/dev/null", "/dev/null"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(ReadFile(Path("out.map")), MapBytes(kOutputMap));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// A log file that cannot be written fails the job after the output map has been written: the
// summary is then not printed either.
TEST_F(ConsoleRunTest, FailingLogPrintsOnlyTheMessage) {
  const TProgramRun run = Run({"/l", "a.qnz", "in.map", "out.map", "no-folder/log.txt"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "Cannot create file \"" + Path("no-folder/log.txt") +
                         "\". No such file or directory.\n");
  EXPECT_EQ(ReadFile(Path("out.map")), MapBytes(kOutputMap));
}

// A shell's setup that leaves descriptor fd open for writing on a pipe that nobody reads (a FIFO
// in the working folder whose only reader was closed): a write there breaks the pipe at once.
std::string BrokenPipeOn(int fd) {
  return "rm -f p; mkfifo p; exec 4<>p " + std::to_string(fd) + ">p 4<&-;";
}

// A summary lost to a full device, a broken pipe or a standard output closed from the start once
// ended with status 0 and no word: the files are written, the status and standard error say it
// was lost.
TEST_F(ConsoleRunTest, SummaryThatCouldNotBeWrittenFails) {
  const std::string lost = "furcadia-tolvane: standard output: Stream write error.\n";
  struct TCase {
    std::string Setup;
    const char* Silent;
    int Status;
    std::string Err;
  };
  const TCase cases[] = {
      {"exec >/dev/full;", "/x", 1, lost},
      {BrokenPipeOn(1), "/x", 1, lost},
      {"exec >&-;", "/x", 1, lost},
      {"exec >&-;", "/s", 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Setup + c.Silent);
    const TProgramRun run =
        RunAfter(c.Setup, {c.Silent, "/l", "a.qnz", "in.map", "out.map", "log.txt"});
    EXPECT_EQ(run.ExitStatus, c.Status);
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(ReadFile(Path("out.map")), MapBytes(kOutputMap));
    EXPECT_EQ(ReadFile(Path("log.txt")), JoinLines(SummaryLines("in.map", "out.map"), "\r\n"));
  }
}

// A log given as a pipe that nobody reads (a closed reader, named as /dev/fd/5 or as the standard
// output) fails with its message and status 1, and the output map, written first, is whole.
TEST_F(ConsoleRunTest, LogToABrokenPipeFailsAndLeavesTheMapWhole) {
  for (const auto& [setup, log] :
       {std::pair{BrokenPipeOn(5), "/dev/fd/5"}, std::pair{BrokenPipeOn(1), "/dev/stdout"}}) {
    SCOPED_TRACE(log);
    WriteFile(Path("out.map"), "an older map");
    const TProgramRun run = RunAfter(setup, {"/s", "/l", "a.qnz", "in.map", "out.map", log});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Err,
              "Cannot create file \"" + std::string(log) + "\". " + std::strerror(ENXIO) + ".\n");
    EXPECT_EQ(ReadFile(Path("out.map")), MapBytes(kOutputMap));
  }
}

// A map larger than the file size limit once stopped the program by its signal, with no word.
TEST_F(ConsoleRunTest, FileSizeLimitFailsTheWrite) {
  std::string big = "MAP V01.40 Furcadia\nwidth=64\nheight=64\nBODY\n";
  big.append(64 * 64 * 10, '\0');
  WriteFile(Path("big.map"), big);
  WriteFile(Path("out.map"), "an older map");
  const TProgramRun run = RunAfter("ulimit -f 8;", {"/s", "a.qnz", "big.map", "out.map"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Err, "furcadia-tolvane: out.map: Stream write error.\n");
  EXPECT_EQ(ReadFile(Path("out.map")), "an older map");
  EXPECT_EQ(Names(), std::vector<std::string>({"a.qnz", "big.map", "in.map", "out.map"}));
}

// A failure whose message does not name its file is said with the file's name, as given. A named
// pipe, read as a settings file or a map by any command, is refused as such.
TEST_F(ConsoleRunTest, FailureNamesTheFileItIsAbout) {
  ASSERT_EQ(mkfifo(Path("fifo.qnz").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(Path("fifo.map").c_str(), 0600), 0);
  WriteFile(Path("short.map"), "MAP V01.40 Furcadia\nwidth=2\nheight=1\nBODY\n\x01");
  const std::string pipe = ": pipes are not read.\n";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"fifo.qnz", "in.map", "out.map"}, "fifo.qnz" + pipe},
      {{"a.qnz", "fifo.map", "out.map"}, "fifo.map" + pipe},
      {{"--inventory", "fifo.map"}, "fifo.map" + pipe},
      {{"--inventory", "--rules", "fifo.qnz", "in.map"}, "fifo.qnz" + pipe},
      {{"--check", "fifo.qnz"}, "fifo.qnz" + pipe},
      {{"--add-range", "fifo.qnz", "walls", "1-2", "3"}, "fifo.qnz" + pipe},
      {{"a.qnz", "short.map", "out.map"}, "short.map: Stream read error.\n"},
  };
  for (const auto& [args, said] : cases) {
    const TProgramRun run = Run(args);
    EXPECT_EQ(run.ExitStatus, 1) << said;
    EXPECT_EQ(run.Err, "furcadia-tolvane: " + said);
  }
}

// The batch run that the README shows, on the shipped examples.
TEST_F(ConsoleRunTest, ExampleBatchRunWorks) {
  const std::string examples = TOLVANE_EXAMPLES;
  const TProgramRun run = Run({"/l", "/d", examples + "/example.qnz", examples + "/example.map",
                               "out.map", "summary.txt", "detailed.txt"});
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_EQ(run.Err, "");
  const std::vector<std::string> summary = {"==Furcadia Tolvane Summary==",
                                            "Input: " + examples + "/example.map",
                                            "Output: out.map",
                                            "",
                                            "==Objects==",
                                            "12->40=2",
                                            "",
                                            "==Floors==",
                                            "1->20=3",
                                            "2->21=2",
                                            "",
                                            "==Walls==",
                                            "3->7=3",
                                            "",
                                            "==Regions==",
                                            "1->2=2",
                                            "",
                                            "==Effects==",
                                            "",
                                            "==Log End=="};
  EXPECT_EQ(run.Out, JoinLines(summary, "\n"));
  EXPECT_EQ(ReadFile(Path("summary.txt")), JoinLines(summary, "\r\n"));
  EXPECT_TRUE(Exists("detailed.txt"));
  EXPECT_TRUE(Exists("out.map"));
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// "--add-range" appends a range's rule lines to a settings file, or says why it does not.
TEST_F(ConsoleRunTest, AddRangeExtendsASettingsFileOrLeavesItByteForByte) {
  TProgramRun run = Run({"--add-range", "a.qnz", "Objects", "2400-2402", "2500"});
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_EQ(run.Out, "Added 3 rules to the objects of \"a.qnz\".\n");
  EXPECT_EQ(run.Err, "");
  std::vector<std::string> lines = kSettingsLines;
  lines.insert(lines.begin() + 4, {"2400->2500", "2401->2501", "2402->2502"});
  EXPECT_EQ(ReadFile(Path("a.qnz")), JoinLines(lines, "\r\n"));

  run = Run({"--add-range", "new.qnz", "walls", "9-10", "=0"});
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_NE(ReadFile(Path("new.qnz")).find("<Walls>\r\n9->0\r\n10->0\r\n<END>"), std::string::npos);

  // A file in LF line ends would not be written back as it is.
  const std::string lf = JoinLines(kSettingsLines, "\n");
  WriteFile(Path("lf.qnz"), lf);
  run = Run({"--add-range", "lf.qnz", "floors", "1-2", "3"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "furcadia-tolvane: Cannot add to \"lf.qnz\": its lines do not all end in CR LF.\n");
  EXPECT_EQ(ReadFile(Path("lf.qnz")), lf);

  // Words that make no range the layer takes: status 2, nothing read or written.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--add-range", "lf.qnz", "walls", "250-256", "0"},
        {"--add-range", "lf.qnz", "wall", "1-2", "3"},
        {"--add-range", "lf.qnz", "walls", "1-2"}}) {
    run = Run(args);
    EXPECT_EQ(run.ExitStatus, 2) << ::testing::PrintToString(args);
    EXPECT_NE(run.Err, "");
  }
  EXPECT_EQ(ReadFile(Path("lf.qnz")), lf);
}

// Folders as input and output: every map of the input folder into the output folder, the
// summaries of all maps on standard output and in the log, a failed map told on standard error
// with status 1 after the others were done.
TEST_F(ConsoleRunTest, AFolderOfMapsIsRenumberedIntoAnotherFolder) {
  std::filesystem::create_directories(Path("dream"));
  std::filesystem::create_directories(Path("new"));
  WriteFile(Path("dream/a.map"), MapBytes(kInputMap));
  WriteFile(Path("dream/b.map"), "no map");
  WriteFile(Path("dream/C.MAP"), MapBytes(kInputMap));
  const TProgramRun run = Run({"/l", "a.qnz", "dream", "new", "sum.txt"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(ReadFile(Path("new/C.MAP")), MapBytes(kOutputMap));
  EXPECT_EQ(ReadFile(Path("new/a.map")), MapBytes(kOutputMap));
  EXPECT_FALSE(Exists("new/b.map"));
  EXPECT_EQ(run.Err.rfind("b.map: ", 0), 0u) << run.Err;
  std::vector<std::string> summary = {"C.MAP"};
  for (const std::string& line : SummaryLines("dream/C.MAP", "new/C.MAP")) summary.push_back(line);
  summary.push_back("");
  summary.push_back("a.map");
  for (const std::string& line : SummaryLines("dream/a.map", "new/a.map")) summary.push_back(line);
  summary.push_back("");
  summary.push_back("b.map");
  EXPECT_EQ(run.Out.substr(0, JoinLines(summary, "\n").size()), JoinLines(summary, "\n"));
  EXPECT_EQ(ReadFile(Path("sum.txt")).substr(0, JoinLines(summary, "\r\n").size()),
            JoinLines(summary, "\r\n"));

  // An input folder needs an output folder.
  const TProgramRun wrong = Run({"a.qnz", "dream", "out.map"});
  EXPECT_EQ(wrong.ExitStatus, 2);
  EXPECT_EQ(wrong.Err,
            "The input \"dream\" is a folder, so the output must be one too: "
            "\"out.map\" is not a folder.\n");
  EXPECT_FALSE(Exists("out.map"));
  // A log that is one of the maps stops the job before anything is written.
  const TProgramRun clash = Run({"/s", "/l", "a.qnz", "dream", "dream", "dream/a.map"});
  EXPECT_EQ(clash.ExitStatus, 1);
  EXPECT_EQ(ReadFile(Path("dream/a.map")), MapBytes(kInputMap));
}

// Two "--add-range" on one settings file at once both add their range, or the second fails with
// status 1 and says so; never do both say "Added" while one range is lost.
TEST_F(ConsoleRunTest, ConcurrentAddRangesLoseNoRange) {
  constexpr int kPairs = 200;
  std::vector<std::string> added;
  for (int pair = 0; pair < kPairs; ++pair) {
    const std::string first = std::to_string(1000 + 2 * pair);
    const std::string second = std::to_string(1001 + 2 * pair);
    const auto [a, b] =
        RunTogether(TOLVANE_PROGRAM, FWork.Path().string(),
                    {"--add-range", "a.qnz", "objects", first + "-" + first, "=1"},
                    {"--add-range", "a.qnz", "floors", second + "-" + second, "=2"});
    const std::string text = ReadFile(Path("a.qnz"));
    for (const auto& [run, rule] : {std::pair{a, first + "->1"}, std::pair{b, second + "->2"}}) {
      if (run.ExitStatus == 0) {
        EXPECT_EQ(run.Out.rfind("Added 1 rule to the ", 0), 0u) << run.Out;
        EXPECT_NE(text.find("\r\n" + rule + "\r\n"), std::string::npos)
            << "pair " << pair << ": " << rule << " was lost";
        added.push_back(rule);
      } else {
        EXPECT_TRUE(FailedAsBusy(run)) << run.ExitStatus << " " << run.Err;
        EXPECT_EQ(text.find("\r\n" + rule + "\r\n"), std::string::npos);
      }
    }
    if (HasFailure()) break;
  }
  // Every range added is still there at the end.
  const std::string text = ReadFile(Path("a.qnz"));
  for (const std::string& rule : added) {
    EXPECT_NE(text.find("\r\n" + rule + "\r\n"), std::string::npos) << rule;
  }
}

// Two batch jobs at once on one map in place, each with its own rule: both rules land, or the
// second fails with status 1 and the map holds the first's work alone.
TEST_F(ConsoleRunTest, ConcurrentBatchJobsInPlaceLoseNoRun) {
  constexpr int kPairs = 50;
  const auto settings = [](const std::string& objectRule) {
    std::vector<std::string> lines = kSettingsLines;
    lines[3] = objectRule;
    lines.erase(lines.begin() + 6);  // no floor rule
    return JoinLines(lines, "\r\n");
  };
  WriteFile(Path("first.qnz"), settings("12->13"));
  WriteFile(Path("second.qnz"), settings("20->21"));
  const auto mapWith = [](std::uint16_t place0, std::uint16_t place1) {
    TTinyMap map = kInputMap;
    map.Objects = {place0, place1};
    return MapBytes(map);
  };
  for (int pair = 0; pair < kPairs; ++pair) {
    WriteFile(Path("m.map"), mapWith(12, 20));
    const auto [a, b] =
        RunTogether(TOLVANE_PROGRAM, FWork.Path().string(), {"/s", "first.qnz", "m.map", "m.map"},
                    {"/s", "second.qnz", "m.map", "m.map"});
    const std::string map = ReadFile(Path("m.map"));
    // Walls and effects have rules in both: applied once or twice, they tell nothing here.
    const std::string objects = map.substr(map.find("BODY\n") + 5 + 4, 4);
    const std::string want = mapWith(a.ExitStatus == 0 ? 13 : 12, b.ExitStatus == 0 ? 21 : 20);
    EXPECT_EQ(objects, want.substr(want.find("BODY\n") + 5 + 4, 4)) << "pair " << pair;
    for (const TProgramRun& run : {a, b}) {
      EXPECT_TRUE(run.ExitStatus == 0 || FailedAsBusy(run)) << run.ExitStatus << " " << run.Err;
    }
    if (HasFailure()) break;
  }
}

// "--add-range" once wrote settings files beyond 64 MiB, which no command could read again. It
// refuses before writing and leaves the file as it was.
TEST_F(ConsoleRunTest, AddRangeRefusesAFileItCouldNotReadBack) {
  std::vector<std::string> lines = kSettingsLines;
  const std::string fixed = JoinLines(lines, "\r\n");
  // One long line in the objects list, so that the file is 4 bytes short of 64 MiB.
  lines.insert(lines.begin() + 4, std::string((64u << 20) - 4 - fixed.size() - 2, 'x'));
  const std::string full = JoinLines(lines, "\r\n");
  ASSERT_EQ(full.size(), (64u << 20) - 4);
  WriteFile(Path("full.qnz"), full);
  const TProgramRun run = Run({"--add-range", "full.qnz", "walls", "1-1", "=2"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "furcadia-tolvane: full.qnz: the settings file would exceed 64 MiB, which the program "
            "cannot read back.\n");
  EXPECT_TRUE(ReadFile(Path("full.qnz")) == full);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.qnz", "full.qnz", "in.map"}));
}

// A dream folder's entries named like maps that are none (a link that leads to no file, a file
// named ".map") were passed over without a word. They are named as skipped on standard error and
// in the logs; the job still succeeds.
TEST_F(ConsoleRunTest, AFolderJobNamesWhatItSkips) {
  std::filesystem::create_directories(Path("dream"));
  std::filesystem::create_directories(Path("new"));
  WriteFile(Path("dream/a.map"), MapBytes(kInputMap));
  WriteFile(Path("dream/.map"), MapBytes(kInputMap));
  ASSERT_EQ(symlink("gone.map", Path("dream/link.map").c_str()), 0);
  const TProgramRun run = Run({"/l", "a.qnz", "dream", "new", "sum.txt"});
  EXPECT_EQ(run.ExitStatus, 0);
  const std::string noName = "Skipped: a file named \".map\" alone, no map's name.";
  const std::string link = "Skipped: a link to a file that does not exist.";
  EXPECT_EQ(run.Err, ".map: " + noName + "\nlink.map: " + link + "\n");
  EXPECT_EQ(ReadFile(Path("new/a.map")), MapBytes(kOutputMap));
  EXPECT_FALSE(Exists("new/.map"));
  EXPECT_FALSE(Exists("new/link.map"));
  const std::string told = JoinLines({".map", noName, ""}, "\r\n");
  EXPECT_EQ(ReadFile(Path("sum.txt")).substr(0, told.size()), told);
  EXPECT_NE(ReadFile(Path("sum.txt")).find(JoinLines({"link.map", link, ""}, "\r\n")),
            std::string::npos);
}

// A file name with a line break could make a line of its own on standard error and in the logs,
// and bytes of another code page came out garbled. Such names are shown with escapes; others as
// they are.
TEST_F(ConsoleRunTest, NamesThatCannotBeShownAreEscaped) {
  WriteFile(Path("notes\r.qnz"), "no settings\r\n");
  const std::string folder = FWork.Path().string() + "/";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"a.qnz", "gone\nmap.map", "out.map"},
       "Cannot open file \"" + folder + "gone\\nmap.map\". No such file or directory.\n"},
      {{"a.qnz", "caf\xE9.map", "out.map"},
       "Cannot open file \"" + folder + "caf\\xE9.map\". No such file or directory.\n"},
      {{"/s", "notes\r.qnz", "in.map", "out.map"},
       "Warning: \"notes\\r.qnz\" is not a settings file: no rules were loaded.\n"},
      {{"/s", "a.qnz", "in.map", "out.map"}, ""},
  };
  for (const auto& [args, said] : cases) {
    EXPECT_EQ(Run(args).Err, said) << said;
  }

  // A folder job: the maps' names in the logs, and a failed map's on standard error.
  std::filesystem::create_directories(Path("dream"));
  std::filesystem::create_directories(Path("new"));
  WriteFile(Path("dream/x\ny.map"), MapBytes(kInputMap));
  WriteFile(Path("dream/z\x01.map"), "no map");
  const TProgramRun run = Run({"/s", "/l", "a.qnz", "dream", "new", "sum.txt"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Err.rfind("z\\x01.map: ", 0), 0u) << run.Err;
  const std::string summary = ReadFile(Path("sum.txt"));
  EXPECT_EQ(summary.rfind("x\\ny.map\r\n==Furcadia Tolvane Summary==\r\nInput: dream/x\\ny.map\r\n"
                          "Output: new/x\\ny.map\r\n",
                          0),
            0u)
      << summary;
  EXPECT_NE(summary.find("\r\nz\\x01.map\r\n"), std::string::npos) << summary;
  EXPECT_EQ(ReadFile(Path("new/x\ny.map")), MapBytes(kOutputMap));
}

}  // namespace
}  // namespace tolvane
