// The Windows file layer through real files: the read-only attribute, files held open by another
// handle, names beyond ASCII, devices, file identity, the system's reasons, and a writing process
// killed.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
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

constexpr DWORD kShareAllForTests = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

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

// Whether this system renames a file over one that another handle holds open with delete
// sharing (the POSIX form of the replacing rename: Windows 10 1607 on, NTFS), tried on files of
// its own in folder.
bool RenamesOverOpenFiles(const TTempFolder& folder) {
  const std::wstring from = Utf8ToWide(folder / "rename-from");
  const std::wstring over = Utf8ToWide(folder / "rename-over");
  WriteFile(folder / "rename-from", "from");
  WriteFile(folder / "rename-over", "over");
  const TWinHandle held(CreateFileW(over.c_str(), GENERIC_READ, kShareAllForTests, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  const TWinHandle moved(CreateFileW(from.c_str(), DELETE, kShareAllForTests, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + over.size() * sizeof(WCHAR));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  const DWORD flags = 0x3;  // FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS
  std::memcpy(info, &flags, sizeof flags);
  info->FileNameLength = static_cast<DWORD>(over.size() * sizeof(WCHAR));
  std::memcpy(info->FileName, over.c_str(), (over.size() + 1) * sizeof(WCHAR));
  const bool renamed =
      SetFileInformationByHandle(moved.Get(), static_cast<FILE_INFO_BY_HANDLE_CLASS>(22), info,
                                 static_cast<DWORD>(buffer.size())) != 0;
  DeleteFileW(from.c_str());
  DeleteFileW(over.c_str());
  return renamed;
}

// Another program holds the target open with each of the four sharings. Without delete sharing
// the writer refuses at once. With it the target is replaced where the system renames over an
// open file, the other program reading on in the old bytes; elsewhere Commit refuses. A refusal
// says that another program uses the file, keeps the old file whole and leaves no temporary file.
TEST(WindowsFiles, TargetHeldOpenIsReplacedWhereTheSystemAllows) {
  struct TCase {
    const char* Name;
    DWORD Share;
  };
  TTempFolder probe;
  const bool renamesOverOpenFiles = RenamesOverOpenFiles(probe);
  std::cout << "this system " << (renamesOverOpenFiles ? "renames" : "does not rename")
            << " over a file held open with delete sharing\n";
  for (const TCase c : {TCase{"no sharing", 0}, TCase{"read", FILE_SHARE_READ},
                        TCase{"read and write", FILE_SHARE_READ | FILE_SHARE_WRITE},
                        TCase{"read, write and delete", kShareAllForTests}}) {
    TTempFolder folder;
    const std::string target = folder / "out.map";
    WriteFile(target, "old");
    TWinHandle held(CreateFileW(Utf8ToWide(target).c_str(), GENERIC_READ, c.Share, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held.IsOpen()) << c.Name;
    const bool replaces = (c.Share & FILE_SHARE_DELETE) != 0 && renamesOverOpenFiles;
    try {
      WriteWithWriter(target, "new");
      EXPECT_TRUE(replaces) << c.Name << ": replaced";
    } catch (const EFCreateError& e) {
      EXPECT_FALSE(replaces) << c.Name << ": " << e.Message();
      EXPECT_EQ(e.Message(), "Cannot create file \"" + target + "\". " +
                                 SystemReason(static_cast<int>(ERROR_SHARING_VIOLATION)))
          << c.Name;
    }
    char buffer[3];
    DWORD got = 0;
    ASSERT_NE(::ReadFile(held.Get(), buffer, 3, &got, nullptr), 0) << c.Name;
    EXPECT_EQ(std::string(buffer, got), "old") << c.Name << ": the other program's bytes";
    held.Close();
    EXPECT_EQ(ReadFile(target), replaces ? "new" : "old") << c.Name;
    EXPECT_EQ(EntriesIn(folder).size(), 1u) << c.Name;
  }
}

// What the tests look at of a file: the attributes a replaced file hands on, its access control
// list (its bytes, and whether it is protected from inheritance) and its creation time.
struct TFileProperties {
  DWORD Attributes = 0;
  std::string AccessList;
  bool Protected = false;
  std::uint64_t Created = 0;

  bool operator==(const TFileProperties& other) const {
    return Attributes == other.Attributes && AccessList == other.AccessList &&
           Protected == other.Protected && Created == other.Created;
  }
};

constexpr DWORD kHandedOnAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Looks at name without opening its content, which the writer may hold open alone.
TFileProperties PropertiesOf(const std::wstring& name) {
  TFileProperties properties;
  WIN32_FILE_ATTRIBUTE_DATA data;
  EXPECT_NE(GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data), 0);
  properties.Attributes = data.dwFileAttributes & kHandedOnAttributes;
  properties.Created = (static_cast<std::uint64_t>(data.ftCreationTime.dwHighDateTime) << 32) |
                       data.ftCreationTime.dwLowDateTime;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  EXPECT_EQ(GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                  nullptr, &dacl, nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  if (dacl != nullptr) {
    properties.AccessList.assign(reinterpret_cast<const char*>(dacl), dacl->AclSize);
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (descriptor != nullptr && GetSecurityDescriptorControl(descriptor, &control, &revision)) {
    properties.Protected = (control & SE_DACL_PROTECTED) != 0;
  }
  LocalFree(descriptor);
  return properties;
}

// Gives name an access control list of its own, protected from the folder's: the running user
// alone, with every right.
void GiveOwnAccessList(const std::wstring& name) {
  HANDLE token = nullptr;
  ASSERT_NE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token), 0);
  std::vector<unsigned char> user(256);
  DWORD size = 0;
  ASSERT_NE(
      GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size),
      0);
  CloseHandle(token);
  const PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
  std::vector<unsigned char> list(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
  auto* acl = reinterpret_cast<PACL>(list.data());
  ASSERT_NE(InitializeAcl(acl, static_cast<DWORD>(list.size()), ACL_REVISION), 0);
  ASSERT_NE(AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid), 0);
  ASSERT_EQ(SetNamedSecurityInfoW(const_cast<wchar_t*>(name.c_str()), SE_FILE_OBJECT,
                                  DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                  nullptr, nullptr, acl, nullptr),
            static_cast<DWORD>(ERROR_SUCCESS));
}

// The full path of the one temporary file of ours in folder; empty where there is none.
std::wstring TheTemporaryFileIn(const TTempFolder& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    if (entry.path().filename().wstring().rfind(L".tolvane-", 0) == 0)
      return entry.path().wstring();
  }
  return {};
}

// A replaced file keeps what it hands on: the temporary file has it before the first byte is
// written, the target has it right after the rename and once Commit is done. Where this system
// keeps less (Wine keeps no creation time and shows a list of its own made from the permission
// bits, never protected), the test says so and checks what it keeps.
TEST(WindowsFiles, ReplacedFileKeepsItsPropertiesAtEveryStep) {
  struct TCase {
    const char* Name;
    DWORD Attributes;
    bool OwnAccessList;
  };
  const std::uint64_t kLongAgo = 126227808000000000ull;  // 2001-01-01, in 100 ns since 1601
  for (const TCase c :
       {TCase{"plain", FILE_ATTRIBUTE_NORMAL, false}, TCase{"hidden", FILE_ATTRIBUTE_HIDDEN, false},
        TCase{"hidden, system, archive, not indexed", kHandedOnAttributes, false},
        TCase{"its own access list", FILE_ATTRIBUTE_NORMAL, true},
        TCase{"hidden with its own access list", FILE_ATTRIBUTE_HIDDEN, true}}) {
    TTempFolder folder;
    const std::string target = folder / "out.map";
    const std::wstring wideTarget = Utf8ToWide(target);
    WriteFile(folder / "plain.map", "plain");
    WriteFile(target, "old");
    if (c.OwnAccessList) GiveOwnAccessList(wideTarget);
    ASSERT_NE(SetFileAttributesW(wideTarget.c_str(), c.Attributes), 0) << c.Name;
    {
      const TWinHandle file(CreateFileW(wideTarget.c_str(), FILE_WRITE_ATTRIBUTES,
                                        kShareAllForTests, nullptr, OPEN_EXISTING, 0, nullptr));
      FILETIME longAgo = {static_cast<DWORD>(kLongAgo), static_cast<DWORD>(kLongAgo >> 32)};
      ASSERT_NE(SetFileTime(file.Get(), &longAgo, nullptr, nullptr), 0) << c.Name;
    }
    const TFileProperties expected = PropertiesOf(wideTarget);
    const TFileProperties plain = PropertiesOf(Utf8ToWide(folder / "plain.map"));
    if (expected.Attributes != (c.Attributes & kHandedOnAttributes)) {
      std::cout << c.Name << ": this system keeps attributes " << std::hex << expected.Attributes
                << " of " << (c.Attributes & kHandedOnAttributes) << std::dec << "\n";
    }
    if (expected.Created != kLongAgo)
      std::cout << c.Name << ": this system keeps no creation time\n";
    // Wine shows every file the same list, whatever was set.
    if (c.OwnAccessList && expected.AccessList == plain.AccessList) {
      std::cout << c.Name << ": this system shows no list of a file's own\n";
    } else if (c.OwnAccessList && !expected.Protected) {
      ADD_FAILURE() << c.Name << ": the list set is not protected";
    }
    // Under Wine a name that begins with a dot is hidden whatever its attributes say.
    WriteFile(folder / ".dot", "");
    const DWORD dotNameHidden =
        GetFileAttributesW(Utf8ToWide(folder / ".dot").c_str()) & FILE_ATTRIBUTE_HIDDEN;
    std::filesystem::remove(folder.Path() / ".dot");
    int steps = 0;
    SetWriteStepHook([&](TWriteStep step) {
      if (step == TWriteStep::Prepared) {
        ++steps;
        const std::wstring temporary = TheTemporaryFileIn(folder);
        ASSERT_FALSE(temporary.empty()) << c.Name;
        TFileProperties taken = PropertiesOf(temporary);
        taken.Attributes &= ~(dotNameHidden & ~expected.Attributes);
        // The creation time goes with the rest, where this system keeps one at all.
        if (expected.Created != kLongAgo) taken.Created = expected.Created;
        EXPECT_TRUE(taken == expected) << c.Name << ": the temporary file before the first byte";
      } else if (step == TWriteStep::Replaced) {
        ++steps;
        TFileProperties now = PropertiesOf(wideTarget);
        if (expected.Created != kLongAgo) now.Created = expected.Created;
        EXPECT_TRUE(now == expected) << c.Name << ": the target right after the rename";
      }
    });
    WriteWithWriter(target, "new");
    SetWriteStepHook({});
    EXPECT_EQ(steps, 2) << c.Name;
    TFileProperties after = PropertiesOf(wideTarget);
    if (expected.Created != kLongAgo) after.Created = expected.Created;
    EXPECT_TRUE(after == expected) << c.Name << ": the target once written";
    SetFileAttributesW(wideTarget.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFile(target), "new") << c.Name;
    EXPECT_EQ(EntriesIn(folder).size(), 2u) << c.Name;
  }
}

// A named stream (a download's zone mark, say) goes with the replaced file, where the file system
// keeps named streams (not under Wine, which makes a file of that name).
TEST(WindowsFiles, ReplacedFileKeepsItsNamedStreams) {
  TTempFolder folder;
  const std::string target = folder / "out.map";
  WriteFile(target, "old");
  {
    const TWinHandle stream(CreateFileW(Utf8ToWide(target + ":Zone.Identifier").c_str(),
                                        GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(stream.IsOpen());
    DWORD put = 0;
    ASSERT_NE(::WriteFile(stream.Get(), "ZoneId=3", 8, &put, nullptr), 0);
  }
  WIN32_FIND_STREAM_DATA found;
  const HANDLE search =
      FindFirstStreamW(Utf8ToWide(target).c_str(), FindStreamInfoStandard, &found, 0);
  if (search == INVALID_HANDLE_VALUE) GTEST_SKIP() << "this system lists no named streams";
  FindClose(search);
  WriteWithWriter(target, "new");
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(ReadThroughReader(target + ":Zone.Identifier"), "ZoneId=3");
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
// as it was until then. Killed between keeping its temporary file and the rename, it leaves the
// old map whole and a whole temporary file beside it, which the next writer into the folder
// removes: a temporary file is never the only copy of anything.
TEST(WindowsFiles, KilledWriterLeavesTheTargetOldOrNew) {
  struct TCase {
    const char* Mode;
    bool Committed;             // the target holds the new bytes once the writer is killed
    std::size_t LeftAfterKill;  // our temporary files once it is killed
  };
  for (const TCase c : {TCase{"keep", false, 0}, TCase{"replacing", false, 1},
                        TCase{"replaced", true, 0}, TCase{"commit", true, 0}}) {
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
    EXPECT_TRUE(Within(10000, [&] { return TemporaryFilesIn(folder) == c.LeftAfterKill; }))
        << c.Mode << ": " << TemporaryFilesIn(folder) << " temporary files after the kill";
    const std::string expected = c.Committed ? bytes : "the old map";
    EXPECT_TRUE(ReadFile(target) == expected) << c.Mode << ": the target holds other bytes";
    if (c.LeftAfterKill > 0) {
      for (const std::wstring& name : EntriesIn(folder)) {
        if (name.rfind(L".tolvane-", 0) != 0) continue;
        EXPECT_TRUE(ReadFile(WideToUtf8((folder.Path() / name).wstring())) == bytes)
            << c.Mode << ": the temporary file left is not whole";
      }
      // The next run that writes into the folder (a process of its own: a run sweeps a folder
      // once, at its first write there).
      WriteFile(folder / "again.bin", "other again");
      const std::string nextReady = folder / "next-ready";
      const TWinHandle next = StartKilledWriter(L"\"" + Utf8ToWide(folder / "again.bin") +
                                                L"\" \"" + Utf8ToWide(folder / "other.map") +
                                                L"\" commit \"" + Utf8ToWide(nextReady) + L"\"");
      ASSERT_TRUE(next.IsOpen()) << SystemReason(static_cast<int>(GetLastError()));
      EXPECT_TRUE(Within(
          60000, [&] { return std::filesystem::exists(std::filesystem::u8path(nextReady)); }))
          << c.Mode << ": the next run did not write in time";
      ASSERT_NE(TerminateProcess(next.Get(), 9), 0);
      ASSERT_EQ(WaitForSingleObject(next.Get(), 60000), WAIT_OBJECT_0);
      EXPECT_EQ(ReadFile(folder / "other.map"), "other again");
      EXPECT_EQ(TemporaryFilesIn(folder), 0u) << c.Mode << ": the next writer left it";
      EXPECT_TRUE(ReadFile(target) == expected) << c.Mode << ": the next writer changed the target";
    }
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
      L"rf1a2b.tmp",  // what Wine's ReplaceFileW leaves beside a file it fails to replace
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
