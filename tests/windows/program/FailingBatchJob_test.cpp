// The Windows program as a process under Wine, where a box stands in the way: it is started as a
// user starts it, each box it shows is read and answered with OK, its window is closed, and its
// exit status is looked at. A .bat script sees a failed batch job by its exit status 1.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FileIO.h"
#include "base/windows/WideText.h"
#include "testing/SmallMap.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::kSmallSettingsText;
using testing::ReadFile;
using testing::SmallMapBytes;
using testing::TTempFolder;
using testing::WriteFile;

constexpr DWORD kWaitLimit = 60000;  // milliseconds
constexpr const wchar_t* kCaption = L"Furcadia Tolvane";
constexpr int kBoxTextId = 0xFFFF;  // the text of a message box

struct TFoundWindows {
  DWORD ProcessId;
  HWND Box = nullptr;
  HWND Main = nullptr;
};

BOOL CALLBACK FindWindowsOf(HWND window, LPARAM data) {
  auto& found = *reinterpret_cast<TFoundWindows*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != found.ProcessId || !IsWindowVisible(window)) return TRUE;
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (std::wstring(className) == L"#32770") {
    found.Box = window;
  } else {
    found.Main = window;
  }
  return TRUE;
}

// What the user saw of one run: the texts of the boxes, in order, the main window's client size
// (0 x 0 when it never showed with its caption), and the exit status.
struct TRunSeen {
  std::vector<std::string> Boxes;
  SIZE MainClient = {0, 0};
  DWORD ExitStatus = 0;
  bool Ended = false;
};

// Starts the program with args in folder, answers each box with OK and closes the main window
// once it shows, until the program ends or the time runs out.
TRunSeen RunAnsweringBoxes(const std::wstring& args, const std::string& folder) {
  std::wstring commandLine = L"\"" + Utf8ToWide(TOLVANE_WINDOWS_PROGRAM) + L"\" " + args;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  TRunSeen seen;
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      Utf8ToWide(folder).c_str(), &startup, &process)) {
    ADD_FAILURE() << "cannot start the program: " << SystemReason(GetLastError());
    return seen;
  }
  HWND answered = nullptr;
  for (DWORD waited = 0; waited < kWaitLimit; waited += 100) {
    if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) {
      seen.Ended = true;
      break;
    }
    TFoundWindows found{process.dwProcessId};
    EnumWindows(FindWindowsOf, reinterpret_cast<LPARAM>(&found));
    if (found.Box != nullptr && found.Box != answered) {
      wchar_t text[1024] = {};
      GetDlgItemTextW(found.Box, kBoxTextId, text, 1024);
      seen.Boxes.push_back(WideToUtf8(text));
      PostMessageW(found.Box, WM_COMMAND, IDOK, 0);
      answered = found.Box;
    } else if (found.Box == nullptr && found.Main != nullptr) {
      wchar_t caption[64] = {};
      GetWindowTextW(found.Main, caption, 64);
      if (std::wstring(caption) == kCaption) {
        RECT client;
        GetClientRect(found.Main, &client);
        seen.MainClient = {client.right, client.bottom};
        PostMessageW(found.Main, WM_CLOSE, 0, 0);
      }
    }
  }
  if (!seen.Ended) TerminateProcess(process.hProcess, 99);
  GetExitCodeProcess(process.hProcess, &seen.ExitStatus);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return seen;
}

TEST(WindowsProgram, ExitStatusTellsWhetherTheBatchJobFailed) {
  struct TCase {
    const char* Name;
    const wchar_t* Args;
    std::string FirstBoxStart;  // empty: no box
    DWORD ExitStatus;
  };
  TTempFolder folder;
  WriteFile(folder / "rules.qnz", "QUENZ1\r\nTolvane 1.20\r\n");
  WriteFile(folder / "in.map", SmallMapBytes());
  const TCase cases[] = {
      // Silent or not, a failed batch job shows its error box, then the window, and ends with 1.
      {"silent job with a missing input map", L"/s rules.qnz missing.map out.map",
       "Cannot open file \"" + (folder / "missing.map") + "\". ", 1},
      {"job with a missing settings file", L"gone.qnz missing.map out.map",
       "Cannot open file \"" + (folder / "gone.qnz") + "\". ", 1},
      // No batch job: nothing failed.
      {"help", L"/?", "Command Line Parameters", 0},
      // Every argument that begins with "/" is an option, also one that could be a path.
      {"/x/y after the file names", L"rules.qnz in.map out.map /x/y", "Parameter Error: ", 0},
      {"no argument", L"", "", 0},
  };
  for (const TCase& c : cases) {
    const TRunSeen seen = RunAnsweringBoxes(c.Args, folder.Path().u8string());
    ASSERT_TRUE(seen.Ended) << c.Name << ": the program did not end";
    EXPECT_EQ(seen.ExitStatus, c.ExitStatus) << c.Name;
    // Every run ends in the window, "Furcadia Tolvane" with the client area of its design.
    EXPECT_EQ(seen.MainClient.cx, 620) << c.Name;
    EXPECT_EQ(seen.MainClient.cy, 247) << c.Name;
    if (c.FirstBoxStart.empty()) {
      EXPECT_TRUE(seen.Boxes.empty()) << c.Name << ": " << seen.Boxes.front();
    } else {
      ASSERT_FALSE(seen.Boxes.empty()) << c.Name << ": no box";
      EXPECT_EQ(seen.Boxes.front().rfind(c.FirstBoxStart, 0), 0u)
          << c.Name << ": " << seen.Boxes.front();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out.map")) << c.Name;
  }
}

// An argument that begins with "/" first is an option that the program does not know, ignored:
// it is never opened as the settings file.
TEST(WindowsProgram, SlashArgumentBeforeTheFileNamesIsIgnored) {
  TTempFolder folder;
  WriteFile(folder / "rules.qnz", kSmallSettingsText);
  WriteFile(folder / "in.map", SmallMapBytes());
  const TRunSeen seen =
      RunAnsweringBoxes(L"/s /users/x.qnz rules.qnz in.map out.map", folder.Path().u8string());
  ASSERT_TRUE(seen.Ended);
  EXPECT_EQ(seen.ExitStatus, 0u);
  EXPECT_TRUE(seen.Boxes.empty()) << seen.Boxes.front();
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "out.map"));
  EXPECT_EQ(ReadFile(folder / "in.map"), SmallMapBytes());
}

}  // namespace
}  // namespace tolvane
