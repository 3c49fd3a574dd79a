// The console's batch job when memory runs out, in a child process under an address-space limit
// (RLIMIT_AS): the run, the settings load and the saves end with "Out of memory" on standard
// error and exit status 1, never "std::bad_alloc" or an abort, and every file is either
// complete or as it was, with no temporary file left. A run whose detailed log nobody reads
// does not build it, so it still fits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConsoleFrontEnd.h"
#include "base/ProgramTexts.h"
#include "run/RuleLists.h"
#include "settings/SettingsFile.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// What the console printed and returned; ExitStatus -1 when the child did not exit (an abort).
struct TLimitedRun {
  int ExitStatus = -1;
  std::string Out;
  std::string Err;
};

// The address space the process has mapped now, in bytes.
std::size_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs the console on args in folder, in a child whose address space may grow by at most extra
// bytes beyond what it starts with.
TLimitedRun RunLimited(const std::vector<std::string>& args, const TTempFolder& folder,
                       std::size_t extra) {
  const std::string outName = folder / ".out";
  const std::string errName = folder / ".err";
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || chdir(folder.Path().c_str()) != 0) _exit(100);
    std::ostringstream outText;
    std::ostringstream errText;
    outText.str(std::string(64 * 1024, ' '));  // room for the texts, taken before the limit
    errText.str(std::string(64 * 1024, ' '));
    outText.seekp(0);
    errText.seekp(0);
    const rlimit limit = {MappedBytes() + extra, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(101);
    const int status = RunConsole(args, outText, errText);
    const std::string outBytes = outText.str().substr(0, static_cast<std::size_t>(outText.tellp()));
    const std::string errBytes = errText.str().substr(0, static_cast<std::size_t>(errText.tellp()));
    if (write(out, outBytes.data(), outBytes.size()) < 0 ||
        write(err, errBytes.data(), errBytes.size()) < 0) {
      _exit(102);
    }
    _exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  TLimitedRun run;
  run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = ReadFile(outName);
  run.Err = ReadFile(errName);
  std::filesystem::remove(outName);
  std::filesystem::remove(errName);
  return run;
}

// A map of columns x rows cells in which every value of every layer is 1 (walls: both halves).
std::string MapOfOnes(int columns, int rows) {
  const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  std::string bytes = "MAP V01.40 Furcadia\nwidth=" + std::to_string(columns) +
                      "\nheight=" + std::to_string(rows) + "\nBODY\n";
  for (int layer = 0; layer < 5; ++layer) {
    for (std::size_t i = 0; i < cells; ++i) bytes.append(layer == 2 ? "\x01\x01" : "\x01\x00", 2);
  }
  return bytes;
}

// Settings that change 1 to 2 in every layer: every cell changes six times.
const std::string kRules =
    "QUENZ1\r\nTolvane 1.20\r\n<Objects>\r\n1->2\r\n<END>\r\n<Floors>\r\n1->2\r\n<END>\r\n"
    "<Walls>\r\n1->2\r\n<END>\r\n<Regions>\r\n1->2\r\n<END>\r\n<Effects>\r\n1->2\r\n<END>\r\n";

std::set<std::string> NamesIn(const TTempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Saving the settings (as the window does) under limits from nothing to enough: each save either
// writes the whole file or tells "Out of memory" and leaves the old file as it was.
TEST(OutOfMemory, SettingsSaveEndsCompleteOrTellsOutOfMemory) {
  TTempFolder folder;
  TRuleLists lists;
  for (TRuleList& list : lists.Lists) {
    for (int i = 0; i < 20000; ++i)
      list.push_back(std::to_string(i) + "->" + std::to_string(i + 1));
  }
  WriteSettingsFile(lists, folder / "complete.qnz");
  const std::string complete = ReadFile(folder / "complete.qnz");
  std::filesystem::remove(folder / "complete.qnz");
  int failures = 0;
  int successes = 0;
  for (std::size_t extra = 0; extra <= 24 * kMiB; extra += kMiB) {
    WriteFile(folder / "rules.qnz", "the older settings");
    const pid_t child = fork();
    if (child == 0) {
      const rlimit limit = {MappedBytes() + extra, RLIM_INFINITY};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(101);
      try {
        WriteSettingsFile(lists, folder / "rules.qnz");
      } catch (const std::exception& e) {
        _exit(FailureMessage(e) == "Out of memory" ? 1 : 2);
      }
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1)
        << "limit +" << extra / 1024 << " KiB: " << status;
    const std::string saved = ReadFile(folder / "rules.qnz");
    if (WEXITSTATUS(status) == 0) {
      ++successes;
      EXPECT_TRUE(saved == complete) << "limit +" << extra / 1024 << " KiB";
    } else {
      ++failures;
      EXPECT_EQ(saved, "the older settings") << "limit +" << extra / 1024 << " KiB";
    }
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"rules.qnz"});
  }
  EXPECT_GT(failures, 0) << "no save ran out of memory";
  EXPECT_GT(successes, 0) << "no save had enough memory";
}

// 4 million changes: a detailed log of 64 MB in memory. The console without "/d" shows only the
// summary and once built the detailed log all the same; now the run fits in 48 MB.
TEST(OutOfMemory, ConsoleRunWithoutDetailedLogFileDoesNotBuildIt) {
  TTempFolder folder;
  WriteFile(folder / "a.qnz", kRules);
  WriteFile(folder / "in.map", MapOfOnes(1000, 700));
  const TLimitedRun shown =
      RunLimited({"/l", "a.qnz", "in.map", "out.map", "log.txt"}, folder, 48 * kMiB);
  EXPECT_EQ(shown.ExitStatus, 0) << shown.Err;
  EXPECT_NE(shown.Out.find("==Walls==\n1->2=1400000\n"), std::string::npos);
  std::string logged = ReadFile(folder / "log.txt");
  for (std::size_t at; (at = logged.find("\r\n")) != std::string::npos;) logged.erase(at, 1);
  EXPECT_EQ(logged, shown.Out);

  // With "/d" the detailed log is wanted, and does not fit: the message, and no file touched.
  WriteFile(folder / "out.map", "the older map");
  const TLimitedRun detailed =
      RunLimited({"/d", "a.qnz", "in.map", "out.map", "det.txt"}, folder, 48 * kMiB);
  EXPECT_EQ(detailed.ExitStatus, 1);
  EXPECT_EQ(detailed.Out, "");
  EXPECT_EQ(detailed.Err, "Out of memory.\n");
  EXPECT_EQ(ReadFile(folder / "out.map"), "the older map");
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"a.qnz", "in.map", "log.txt", "out.map"}));
}

TEST(OutOfMemory, SettingsLoadTellsOutOfMemory) {
  TTempFolder folder;
  std::string settings = "QUENZ1\r\nTolvane 1.20\r\n<Objects>\r\n";
  while (settings.size() < 60 * kMiB) settings += "12345->54321\r\n";
  settings += "<END>\r\n";
  WriteFile(folder / "big.qnz", settings);
  WriteFile(folder / "in.map", MapOfOnes(2, 2));
  const TLimitedRun run = RunLimited({"/s", "big.qnz", "in.map", "out.map"}, folder, 32 * kMiB);
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Err, "Out of memory.\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "out.map"));
}

// The limit swept from where nothing fits to where everything does: at every limit the job
// either works or ends with "Out of memory", and each file it writes is complete or not there.
TEST(OutOfMemory, EveryLimitEndsInACompleteJobOrTheMessage) {
  TTempFolder folder;
  WriteFile(folder / "a.qnz", kRules);
  WriteFile(folder / "in.map", MapOfOnes(300, 200));
  const std::vector<std::string> args = {"/s",     "/l",      "/d",      "a.qnz",
                                         "in.map", "out.map", "log.txt", "det.txt"};
  ASSERT_EQ(RunLimited(args, folder, 1024 * kMiB).ExitStatus, 0);
  std::map<std::string, std::string> complete;
  for (const char* name : {"out.map", "log.txt", "det.txt"}) {
    complete[name] = ReadFile(folder / name);
    std::filesystem::remove(folder / name);
  }
  int failures = 0;
  int successes = 0;
  for (std::size_t extra = 0; extra <= 40 * kMiB; extra += 2 * kMiB) {
    const TLimitedRun run = RunLimited(args, folder, extra);
    ASSERT_TRUE(run.ExitStatus == 0 || run.ExitStatus == 1)
        << "limit +" << extra / kMiB << " MiB: status " << run.ExitStatus << " " << run.Err;
    if (run.ExitStatus == 1) {
      EXPECT_EQ(run.Err, "Out of memory.\n") << "limit +" << extra / kMiB << " MiB";
      ++failures;
    } else {
      ++successes;
    }
    for (const auto& [name, bytes] : complete) {
      const std::string path = folder / name;
      if (std::filesystem::exists(path)) {
        EXPECT_TRUE(ReadFile(path) == bytes) << name << " at limit +" << extra / kMiB << " MiB";
      } else {
        EXPECT_EQ(run.ExitStatus, 1) << name << " missing after a job that worked";
      }
      std::filesystem::remove(path);
    }
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"a.qnz", "in.map"}));
  }
  EXPECT_GT(failures, 0) << "the sweep never ran out of memory";
  EXPECT_GT(successes, 0) << "the sweep never had enough memory";
}

}  // namespace
}  // namespace tolvane
