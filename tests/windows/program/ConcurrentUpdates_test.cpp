// The Windows console program as processes under Wine, two at a time on one file: concurrent
// "--add-range" on one settings file and batch jobs in place on one map both land, or the second
// fails with status 1 and says why; never do both succeed while one update is lost.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "base/FileIO.h"
#include "base/windows/WideText.h"
#include "testing/SmallMap.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::SmallMapBytes;
using testing::TTempFolder;
using testing::WriteFile;

constexpr DWORD kWaitLimit = 120000;  // milliseconds

// What one run gave.
struct TConsoleRun {
  DWORD ExitStatus = 99;
  std::string Out;
  std::string Err;
};

// A file that a started process inherits as a standard stream.
HANDLE InheritedFile(const std::string& name, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return CreateFileW(Utf8ToWide(name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Two runs of the console program with args in folder, started together; each one's standard
// output and error go to files of its own in scratch.
std::pair<TConsoleRun, TConsoleRun> RunTogether(const std::string& folder,
                                                const std::string& scratch,
                                                const std::wstring& firstArgs,
                                                const std::wstring& secondArgs) {
  TConsoleRun runs[2];
  PROCESS_INFORMATION processes[2] = {};
  const std::wstring args[2] = {firstArgs, secondArgs};
  for (int i = 0; i < 2; ++i) {
    const std::string out = scratch + "\\out" + std::to_string(i) + ".txt";
    const std::string err = scratch + "\\err" + std::to_string(i) + ".txt";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = InheritedFile("NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = InheritedFile(out, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = InheritedFile(err, GENERIC_WRITE, CREATE_ALWAYS);
    std::wstring commandLine = L"\"" + Utf8ToWide(TOLVANE_CONSOLE_PROGRAM) + L"\" " + args[i];
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        Utf8ToWide(folder).c_str(), &startup, &processes[i])) {
      ADD_FAILURE() << "cannot start the program: " << SystemReason(GetLastError());
    }
    for (HANDLE stream : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
      CloseHandle(stream);
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (processes[i].hProcess == nullptr) continue;
    if (WaitForSingleObject(processes[i].hProcess, kWaitLimit) != WAIT_OBJECT_0) {
      TerminateProcess(processes[i].hProcess, 98);
      WaitForSingleObject(processes[i].hProcess, kWaitLimit);
    }
    GetExitCodeProcess(processes[i].hProcess, &runs[i].ExitStatus);
    CloseHandle(processes[i].hProcess);
    CloseHandle(processes[i].hThread);
    runs[i].Out = ReadFile(scratch + "\\out" + std::to_string(i) + ".txt");
    runs[i].Err = ReadFile(scratch + "\\err" + std::to_string(i) + ".txt");
  }
  return {runs[0], runs[1]};
}

// What a run that met another one on the same file may say: it waited too long.
bool FailedAsBusy(const TConsoleRun& run) {
  return run.ExitStatus == 1 && run.Out.empty() &&
         run.Err.find("another run of the program has kept it busy") != std::string::npos;
}

// A settings file with one rule in the objects list.
std::string SettingsText(const std::string& objectRule) {
  return "QUENZ1\r\nTolvane 1.20\r\n<Objects>\r\n" + objectRule +
         "\r\n<END>\r\n<Floors>\r\n<END>\r\n<Walls>\r\n<END>\r\n<Regions>\r\n<END>\r\n"
         "<Effects>\r\n<END>\r\n";
}

TEST(WindowsConsole, ConcurrentAddRangesLoseNoRange) {
  constexpr int kPairs = 20;
  TTempFolder folder;
  TTempFolder scratch;
  const std::string settings = folder / "a.qnz";
  WriteFile(settings, SettingsText("12->40"));
  for (int pair = 0; pair < kPairs; ++pair) {
    const std::wstring first = std::to_wstring(1000 + 2 * pair);
    const std::wstring second = std::to_wstring(1001 + 2 * pair);
    const auto [a, b] = RunTogether(folder.Path().u8string(), scratch.Path().u8string(),
                                    L"--add-range a.qnz objects " + first + L"-" + first + L" =1",
                                    L"--add-range a.qnz floors " + second + L"-" + second + L" =2");
    const std::string text = ReadFile(settings);
    const std::pair<const TConsoleRun*, std::string> told[] = {{&a, WideToUtf8(first) + "->1"},
                                                               {&b, WideToUtf8(second) + "->2"}};
    for (const auto& [run, rule] : told) {
      const bool there = text.find("\r\n" + rule + "\r\n") != std::string::npos;
      if (run->ExitStatus == 0) {
        EXPECT_TRUE(there) << "pair " << pair << ": " << rule << " was lost";
      } else {
        EXPECT_TRUE(FailedAsBusy(*run)) << run->ExitStatus << " " << run->Err;
        EXPECT_FALSE(there) << rule;
      }
    }
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(WindowsConsole, ConcurrentBatchJobsInPlaceLoseNoRun) {
  constexpr int kPairs = 10;
  TTempFolder folder;
  TTempFolder scratch;
  WriteFile(folder / "first.qnz", SettingsText("5->6"));
  WriteFile(folder / "second.qnz", SettingsText("7->8"));
  const std::size_t objects = testing::SmallMapObjectOffset();
  for (int pair = 0; pair < kPairs; ++pair) {
    WriteFile(folder / "m.map", SmallMapBytes());  // objects 5 and 7
    const auto [a, b] = RunTogether(folder.Path().u8string(), scratch.Path().u8string(),
                                    L"/s first.qnz m.map m.map", L"/s second.qnz m.map m.map");
    const std::string map = ReadFile(folder / "m.map");
    ASSERT_GT(map.size(), objects + 2);
    EXPECT_EQ(map[objects], a.ExitStatus == 0 ? 6 : 5) << "pair " << pair;
    EXPECT_EQ(map[objects + 2], b.ExitStatus == 0 ? 8 : 7) << "pair " << pair;
    for (const TConsoleRun& run : {a, b}) {
      EXPECT_TRUE(run.ExitStatus == 0 || FailedAsBusy(run)) << run.ExitStatus << " " << run.Err;
    }
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace tolvane
