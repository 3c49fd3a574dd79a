// The Windows file layer through real files: the read-only attribute, files held open by another
// handle, names beyond ASCII, devices, file identity, the system's reasons, and a writing process
// killed.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/windows/TemporaryNames.h"
#include "base/windows/WideText.h"
#include "base/windows/WinFiles.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

// "Kärtchen ✓.map": a Latin-1 letter and a character no ANSI code page holds.
constexpr const char* kUnicodeName = "K\xC3\xA4rtchen \xE2\x9C\x93.map";
constexpr const wchar_t* kUnicodeWideName = L"K\u00E4rtchen \u2713.map";

// The whole file through the program's own reader.
std::string ReadThroughReader(const std::string& name) {
  TFileReader reader(name);
  std::string content(static_cast<std::size_t>(reader.Size()), '\0');
  reader.ReadExact(content.data(), content.size());
  return content;
}

// The names of the entries in folder, as the system lists them.
std::vector<std::wstring> EntriesIn(const TTempFolder& folder) {
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().wstring());
  }
  return names;
}

void WriteWithWriter(const std::string& name, const std::string& bytes) {
  TAtomicFileWriter writer(name);
  writer.Write(bytes);
  writer.Commit();
}

// A handle on name for reading that lets others read and write but not delete or rename the
// file, as an editor or a virus scanner may hold it.
HANDLE HoldWithoutShareDelete(const std::string& name) {
  return CreateFileW(Utf8ToWide(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(WindowsFiles, SystemReasonIsTheSystemsTextWithoutItsEnding) {
  for (const DWORD err : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION}) {
    const std::string reason = SystemReason(static_cast<int>(err));
    ASSERT_FALSE(reason.empty()) << err;
    EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
    EXPECT_NE(reason.back(), '.') << reason;
    EXPECT_NE(reason.back(), ' ') << reason;
  }
  EXPECT_NE(SystemReason(ERROR_FILE_NOT_FOUND), SystemReason(ERROR_ACCESS_DENIED));
}

TEST(WindowsFiles, ExpandFileNameGivesTheSystemsFullPath) {
  const std::string cwd = std::filesystem::current_path().u8string();
  EXPECT_EQ(ExpandFileName("C:\\a\\b\\..\\c\\.\\d.map"), "C:\\a\\c\\d.map");
  EXPECT_EQ(ExpandFileName("C:/a/b.map"), "C:\\a\\b.map");
  EXPECT_EQ(ExpandFileName("x.map"), cwd + (cwd.back() == '\\' ? "" : "\\") + "x.map");
  EXPECT_EQ(ExpandFileName("NUL"), "\\\\.\\NUL");
}

TEST(WindowsFiles, ReadOnlyAttributeIsRefusedAndTheFileKept) {
  TTempFolder folder;
  const std::string target = folder / "out.map";
  WriteFile(target, "keep");
  ASSERT_NE(SetFileAttributesW(Utf8ToWide(target).c_str(), FILE_ATTRIBUTE_READONLY), 0);
  try {
    TAtomicFileWriter writer(target);
    FAIL() << "the writer opened";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file \"" + target + "\". " +
                               SystemReason(static_cast<int>(ERROR_ACCESS_DENIED)));
  }
  EXPECT_EQ(ReadFile(target), "keep");
  EXPECT_EQ(EntriesIn(folder).size(), 1u);
  SetFileAttributesW(Utf8ToWide(target).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Another program holds the target open without letting it be deleted: the replace cannot be
// done, whether the handle was there before the writer opened or came while it wrote. Either way
// the old file stays whole and the temporary file goes.
TEST(WindowsFiles, FileHeldOpenWithoutShareDeleteStaysWholeAndNoTemporaryIsLeft) {
  struct TCase {
    const char* Name;
    bool HeldBeforeOpen;
  };
  for (const TCase c : {TCase{"held before the writer opens", true},
                        TCase{"held while the writer writes", false}}) {
    TTempFolder folder;
    const std::string target = folder / "out.map";
    WriteFile(target, "the old map");
    HANDLE held = c.HeldBeforeOpen ? HoldWithoutShareDelete(target) : INVALID_HANDLE_VALUE;
    try {
      TAtomicFileWriter writer(target);
      ASSERT_FALSE(c.HeldBeforeOpen) << c.Name << ": the writer opened";
      writer.Write(std::string(3 << 20, 'n'));
      held = HoldWithoutShareDelete(target);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
      writer.Commit();
      ADD_FAILURE() << c.Name << ": the replace succeeded";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message().rfind("Cannot create file \"" + target + "\". ", 0), 0u)
          << c.Name << ": " << e.Message();
    }
    CloseHandle(held);
    EXPECT_EQ(ReadFile(target), "the old map") << c.Name;
    EXPECT_EQ(EntriesIn(folder).size(), 1u) << c.Name;
  }
}

// A handle that lets others delete the file (as the reader's own does) does not stand in the
// way: the file is replaced, and the reader goes on reading the old content.
TEST(WindowsFiles, ReplaceGoesAheadPastAReaderThatSharesDelete) {
  TTempFolder folder;
  const std::string target = folder / "out.map";
  WriteFile(target, "old");
  TFileReader reader(target);
  WriteWithWriter(target, "new");
  char buffer[3];
  reader.ReadExact(buffer, 3);
  EXPECT_EQ(std::string(buffer, 3), "old");
  EXPECT_EQ(ReadFile(target), "new");
}

TEST(WindowsFiles, UnicodeNamesWorkInTheReaderTheWriterAndIsSameFile) {
  TTempFolder folder;
  const std::string name = folder / kUnicodeName;
  WriteWithWriter(name, "map bytes");
  EXPECT_EQ(EntriesIn(folder), std::vector<std::wstring>{kUnicodeWideName});
  EXPECT_EQ(ReadThroughReader(name), "map bytes");
  WriteWithWriter(name, "replaced");
  EXPECT_EQ(ReadThroughReader(name), "replaced");
  EXPECT_EQ(EntriesIn(folder).size(), 1u);
  // The same file under another spelling of its name; and a missing one beside it.
  EXPECT_TRUE(IsSameFile(name, folder / "K\xC3\x84RTCHEN \xE2\x9C\x93.MAP"));
  EXPECT_FALSE(IsSameFile(name, folder / "Kartchen \xE2\x9C\x93.map"));
  try {
    TFileReader reader(folder / "K\xC3\xA4rtchen.map");
    FAIL() << "opened a missing file";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + (folder / "K\xC3\xA4rtchen.map") + "\". " +
                               SystemReason(static_cast<int>(ERROR_FILE_NOT_FOUND)));
  }
}

TEST(WindowsFiles, ReplacedFileKeepsTheNameItHasOnDisk) {
  TTempFolder folder;
  WriteFile(folder / "IN.MAP", "old");
  WriteWithWriter(folder / "in.map", "new");
  EXPECT_EQ(EntriesIn(folder), std::vector<std::wstring>{L"IN.MAP"});
  EXPECT_EQ(ReadFile(folder / "IN.MAP"), "new");
  // A new file takes the name as given.
  WriteWithWriter(folder / "Out.Map", "made");
  std::vector<std::wstring> entries = EntriesIn(folder);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::wstring>{L"IN.MAP", L"Out.Map"}));
}

TEST(WindowsFiles, LongPathsTakeTheSystemsLongForm) {
  const std::wstring longName(300, L'a');
  const struct {
    std::wstring Name;
    std::wstring Path;
  } cases[] = {
      {L"C:\\maps\\a.map", L"C:\\maps\\a.map"},
      {L"C:\\maps\\" + longName, L"\\\\?\\C:\\maps\\" + longName},
      {L"\\\\server\\share\\" + longName, L"\\\\?\\UNC\\server\\share\\" + longName},
      {L"\\\\?\\C:\\maps\\" + longName, L"\\\\?\\C:\\maps\\" + longName},
      {L"NUL", L"\\\\.\\NUL"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(WideToUtf8(SystemPathOf(row.Name)), WideToUtf8(row.Path));
  }
}

// A map in a folder whose path is over 300 characters long is read, written, replaced and known
// by IsSameFile.
TEST(WindowsFiles, PathOverThreeHundredCharactersWorks) {
  TTempFolder folder;
  std::string path = folder.Path().u8string();
  for (const char letter : {'a', 'b', 'c'}) {
    path += "\\" + std::string(100, letter);
    ASSERT_TRUE(CreateDirectoryW(SystemPathOf(Utf8ToWide(path)).c_str(), nullptr))
        << SystemReason(static_cast<int>(GetLastError()));
  }
  const std::string name = path + "\\in.map";
  ASSERT_GT(name.size(), 300u);
  WriteWithWriter(name, "first");
  WriteWithWriter(name, "second");
  EXPECT_EQ(ReadThroughReader(name), "second");
  EXPECT_TRUE(IsSameFile(name, path + "\\.\\IN.MAP"));
  // Listed by the system at any length.
  std::vector<std::wstring> entries;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(SystemPathOf(Utf8ToWide(path + "\\*")).c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    const std::wstring entry = found.cFileName;
    if (entry != L"." && entry != L"..") entries.push_back(entry);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_EQ(entries, std::vector<std::wstring>{L"in.map"}) << "no temporary file is left";
}

TEST(WindowsFiles, IsSameFileByIdentityOrByFullPathWithoutCase) {
  TTempFolder folder;
  WriteFile(folder / "a.map", "a");
  WriteFile(folder / "b.map", "b");
  std::filesystem::create_directory(folder.Path() / "sub");
  const bool linked = CreateHardLinkW(Utf8ToWide(folder / "hard.map").c_str(),
                                      Utf8ToWide(folder / "a.map").c_str(), nullptr) != 0;
  struct TCase {
    std::string A;
    std::string B;
    bool Same;
  };
  std::vector<TCase> cases = {
      {folder / "a.map", folder / "A.MAP", true},
      {folder / "a.map", folder / "sub\\..\\a.map", true},
      {folder / "a.map", folder / "b.map", false},
      {folder / "a.map", folder / "new.map", false},  // an existing and a missing file
      {folder / "new.map", folder / "NEW.map", true},
      {folder / "new.map", folder / "sub\\..\\new.map", true},
      {folder / "new.map", folder / "sub\\new.map", false},
      {folder / "sub", folder / "SUB", false},  // a folder never collides
      {"NUL", "nul", false},                    // nor does a device
  };
  if (linked) cases.push_back({folder / "a.map", folder / "hard.map", true});
  for (const TCase& c : cases) {
    EXPECT_EQ(IsSameFile(c.A, c.B), c.Same) << c.A << " and " << c.B;
  }
  if (!linked) GTEST_SKIP() << "this system makes no hard links; the other cases passed";
}

TEST(WindowsFiles, NulIsWrittenInPlace) {
  TTempFolder folder;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  for (const std::string name : {"NUL", "nul", "\\\\.\\NUL"}) {
    EXPECT_NO_THROW(WriteWithWriter(name, std::string(3 << 20, 'x'))) << name;
  }
  std::filesystem::current_path(before);
  EXPECT_TRUE(EntriesIn(folder).empty());
}

// The number of our temporary files in folder.
std::size_t TemporaryFilesIn(const TTempFolder& folder) {
  const std::vector<std::wstring> names = EntriesIn(folder);
  return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [](const auto& name) {
    return name.rfind(L".tolvane-", 0) == 0;
  }));
}

// Polls what until it holds or the time (in milliseconds) runs out; whether it held.
bool Within(DWORD limit, const std::function<bool()>& what) {
  for (DWORD waited = 0; !what(); waited += 50) {
    if (waited >= limit) return false;
    Sleep(50);
  }
  return true;
}

// The killed-writer helper, built beside this test program.
std::wstring KilledWriterProgram() {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return (std::filesystem::path(self).parent_path() / TOLVANE_KILLED_WRITER).wstring();
}

// Starts the killed-writer helper with args; the process's handle, not open where it could not
// be started (GetLastError tells why).
TWinHandle StartKilledWriter(const std::wstring& args) {
  std::wstring commandLine = L"\"" + KilledWriterProgram() + L"\" " + args;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process) == 0) {
    return TWinHandle();
  }
  CloseHandle(process.hThread);
  return TWinHandle(process.hProcess);
}

// A process killed while it writes takes its temporary file with it, so that no later run has to
// find it; killed after its file was put in place, it leaves that file whole. The old map stays
// as it was until then.
TEST(WindowsFiles, KilledWriterLeavesNoTemporaryFile) {
  struct TCase {
    const char* Mode;
    bool Committed;
  };
  for (const TCase c : {TCase{"keep", false}, TCase{"commit", true}}) {
    TTempFolder folder;
    const std::string source = folder / "source.bin";
    const std::string target = folder / "out.map";
    const std::string ready = folder / "ready";
    std::string bytes(8 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    WriteFile(source, bytes);
    WriteFile(target, "the old map");
    const TWinHandle child =
        StartKilledWriter(L"\"" + Utf8ToWide(source) + L"\" \"" + Utf8ToWide(target) + L"\" " +
                          Utf8ToWide(c.Mode) + L" \"" + Utf8ToWide(ready) + L"\"");
    ASSERT_TRUE(child.IsOpen()) << SystemReason(static_cast<int>(GetLastError()));
    const bool isReady = Within(60000, [&] {
      return std::filesystem::exists(std::filesystem::u8path(ready)) ||
             WaitForSingleObject(child.Get(), 0) == WAIT_OBJECT_0;
    });
    ASSERT_TRUE(isReady) << c.Mode << ": the writer was not ready in time";
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::u8path(ready)))
        << c.Mode << ": the writer ended before it was ready";
    EXPECT_EQ(TemporaryFilesIn(folder), c.Committed ? 0u : 1u) << c.Mode;
    // Another writer into the folder meanwhile leaves the running writer's file alone.
    WriteWithWriter(folder / "other.map", "other");
    EXPECT_EQ(TemporaryFilesIn(folder), c.Committed ? 0u : 1u) << c.Mode;
    ASSERT_NE(TerminateProcess(child.Get(), 9), 0);
    ASSERT_EQ(WaitForSingleObject(child.Get(), 60000), WAIT_OBJECT_0);
    EXPECT_TRUE(Within(10000, [&] { return TemporaryFilesIn(folder) == 0; }))
        << c.Mode << ": the killed writer's temporary file is still there";
    const std::string expected = c.Committed ? bytes : "the old map";
    EXPECT_TRUE(ReadFile(target) == expected) << c.Mode << ": the target holds other bytes";
  }
}

// What a run killed where the system could not take its file with it (or by an older system)
// left is removed by the next writer into the folder: the files of ours whose process has ended,
// never those of a running process, of an older version or of other names.
TEST(WindowsFiles, NextWriterRemovesTheTemporaryFilesOfEndedProcesses) {
  TTempFolder folder;
  const TWinHandle ended = StartKilledWriter(L"");  // ends at once: no arguments
  ASSERT_TRUE(ended.IsOpen()) << SystemReason(static_cast<int>(GetLastError()));
  ASSERT_EQ(WaitForSingleObject(ended.Get(), 60000), WAIT_OBJECT_0);
  FILETIME created;
  FILETIME exited;
  FILETIME kernel;
  FILETIME user;
  ASSERT_NE(GetProcessTimes(ended.Get(), &created, &exited, &kernel, &user), 0);
  const unsigned long long creationTime =
      (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
  const std::vector<std::wstring> removed = {
      TemporaryPrefixOf(GetProcessId(ended.Get()), creationTime) + L"abc123.tmp",
      TemporaryPrefixOf(GetCurrentProcessId(), 1) + L"x.tmp",  // this ID, another process's
  };
  std::vector<std::wstring> kept = {
      OwnTemporaryPrefix() + L"abc123.tmp",  // this process, running
      L".tolvane-ab3xq9.tmp",                // an older version's: nobody can tell whose
      L".tolvane-notes.txt",
  };
  for (const auto& names : {removed, kept}) {
    for (const std::wstring& name : names) {
      WriteFile(WideToUtf8((folder.Path() / name).wstring()), "left");
    }
  }
  WriteWithWriter(folder / "out.map", "new");
  kept.push_back(L"out.map");
  std::vector<std::wstring> names = EntriesIn(folder);
  std::sort(names.begin(), names.end());
  std::vector<std::wstring> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

TEST(WindowsFiles, WideTextRoundTrip) {
  const std::string text = "K\xC3\xA4rtchen \xE2\x9C\x93 \xF0\x9F\x98\x80";  // with an emoji
  const std::wstring wide = Utf8ToWide(text);
  EXPECT_EQ(wide, L"K\u00E4rtchen \u2713 \U0001F600");
  EXPECT_EQ(wide.size(), 13u) << "the emoji takes a surrogate pair";
  EXPECT_EQ(WideToUtf8(wide), text);
  EXPECT_EQ(Utf8ToWide(""), L"");
  EXPECT_EQ(WideToUtf8(L""), "");
}

}  // namespace
}  // namespace tolvane
