// The atomic writer on Windows: a regular file replaced through a temporary file in its folder,
// which first takes the old file's access control list, attributes, creation time, named streams
// and compression, is then written and flushed to disk, and is put in place by one rename of its
// open handle over the target (for a new file too), so that the target's name never goes missing;
// a device such as NUL written in place. The temporary file is marked to be deleted when its last
// handle closes until it is about to be put in place, so that a process killed while it writes
// leaves nothing behind.
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <winioctl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/WriteGuard.h"
#include "base/windows/TemporaryNames.h"
#include "base/windows/WideText.h"
#include "base/windows/WinFiles.h"

namespace tolvane {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr int kNameTries = 100;
// FileDispositionInfoEx and FileRenameInfoEx of FILE_INFO_BY_HANDLE_CLASS, and the flags of the
// latter, which MinGW's headers name only for a newer Windows than the program asks for.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;
// The attributes a replaced file hands on: those its user or the system chose, not those that
// say where or how the bytes are stored (read-only targets are refused).
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr std::size_t kStreamCopyBlock = 1 << 16;

// FILE_RENAME_INFO with the flags of its newer form in place of ReplaceIfExists (on this
// little-endian system, flags 1 is ReplaceIfExists TRUE for the older form).
struct TRenameInfo {
  DWORD Flags;
  HANDLE RootDirectory;
  DWORD FileNameLength;  // in bytes, without the final NUL
  WCHAR FileName[1];
};
static_assert(offsetof(TRenameInfo, FileName) == offsetof(FILE_RENAME_INFO, FileName),
              "TRenameInfo has the layout of FILE_RENAME_INFO");

// How the system was asked to delete a file when its last handle closes.
enum class TDeleteOnClose {
  None,     // it was not: the system or the file system refused
  OnClose,  // delete-on-close set on the handle (Windows 10 1709 on, NTFS), the file as it was
  Pending,  // the file marked for deletion (older systems, Wine): its handle still writes, but
            // nobody can open it
};

// Asks the system to delete the file open at handle (with DELETE access) when its last handle
// closes, which the death of the process does too. Unlike FILE_FLAG_DELETE_ON_CLOSE, both ways
// can be undone by KeepOnClose.
TDeleteOnClose DeleteOnClose(HANDLE handle) {
  FILE_DISPOSITION_INFO_EX onClose = {FILE_DISPOSITION_FLAG_DELETE |
                                      FILE_DISPOSITION_FLAG_ON_CLOSE};
  if (SetFileInformationByHandle(handle, kFileDispositionInfoEx, &onClose, sizeof onClose) != 0) {
    return TDeleteOnClose::OnClose;
  }
  FILE_DISPOSITION_INFO pending = {TRUE};
  if (SetFileInformationByHandle(handle, FileDispositionInfo, &pending, sizeof pending) != 0) {
    return TDeleteOnClose::Pending;
  }
  return TDeleteOnClose::None;
}

// Undoes DeleteOnClose done the way how says; false when the system refuses.
bool KeepOnClose(HANDLE handle, TDeleteOnClose how) {
  switch (how) {
    case TDeleteOnClose::None:
      return true;
    case TDeleteOnClose::OnClose: {
      FILE_DISPOSITION_INFO_EX keep = {FILE_DISPOSITION_FLAG_ON_CLOSE};
      return SetFileInformationByHandle(handle, kFileDispositionInfoEx, &keep, sizeof keep) != 0;
    }
    case TDeleteOnClose::Pending: {
      FILE_DISPOSITION_INFO keep = {FALSE};
      return SetFileInformationByHandle(handle, FileDispositionInfo, &keep, sizeof keep) != 0;
    }
  }
  return false;
}

// Writes all of data to handle; returns 0 or the system's error number.
DWORD WriteAll(HANDLE handle, const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD put = 0;
    if (WriteFile(handle, data, chunk, &put, nullptr) == 0) return GetLastError();
    if (put == 0) return ERROR_WRITE_FAULT;
    data += put;
    size -= put;
  }
  return 0;
}

// Renames the file open at handle (with DELETE access) to path, replacing a file there, with the
// file information class kind and flags; false with GetLastError set when the system refuses.
bool RenameOpenFile(HANDLE handle, const std::wstring& path, FILE_INFO_BY_HANDLE_CLASS kind,
                    DWORD flags) {
  const std::size_t nameBytes = path.size() * sizeof(WCHAR);
  std::vector<unsigned char> buffer(offsetof(TRenameInfo, FileName) + nameBytes + sizeof(WCHAR));
  auto* info = reinterpret_cast<TRenameInfo*>(buffer.data());
  info->Flags = flags;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(info->FileName, path.c_str(), nameBytes + sizeof(WCHAR));
  return SetFileInformationByHandle(handle, kind, info, static_cast<DWORD>(buffer.size())) != 0;
}

// Puts the file open at handle in path's place in one rename, replacing the file there; returns 0
// or the system's error number. The POSIX form also replaces a file that others hold open with
// delete sharing (Windows 10 1607 on, NTFS); where the system refuses it (older systems, other
// file systems, Wine), the ordinary replacing rename does the same but for such a file.
DWORD RenameOver(HANDLE handle, const std::wstring& path) {
  if (RenameOpenFile(handle, path, kFileRenameInfoEx,
                     kRenameReplaceIfExists | kRenamePosixSemantics)) {
    return 0;
  }
  if (RenameOpenFile(handle, path, FileRenameInfo, kRenameReplaceIfExists)) return 0;
  return GetLastError();
}

// Copies the bytes of the file open at from to the one open at to; false when a read or write
// fails.
bool CopyContent(HANDLE from, HANDLE to) {
  std::vector<char> block(kStreamCopyBlock);
  for (;;) {
    DWORD got = 0;
    if (ReadFile(from, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) == 0) {
      return false;
    }
    if (got == 0) return true;
    if (WriteAll(to, block.data(), got) != 0) return false;
  }
}

// Whether a refused security call says that the file system keeps no access control lists.
bool IsUnsupported(DWORD err) {
  return err == ERROR_NOT_SUPPORTED || err == ERROR_INVALID_FUNCTION;
}

// The folder part of a full path, with its final backslash ("C:\maps\" for "C:\maps\a.map").
std::wstring FolderOf(const std::wstring& fullPath) {
  const std::size_t slash = fullPath.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".\\") : fullPath.substr(0, slash + 1);
}

// The path of the file open at handle, links resolved, without the "\\?\" prefix; fallback
// where the system cannot tell it.
std::wstring FinalPathOf(HANDLE handle, const std::wstring& fallback) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (size == 0) return fallback;
    if (size < path.size()) {
      path.resize(size);
      break;
    }
    path.resize(size);
  }
  const std::wstring unc = L"\\\\?\\UNC\\";
  const std::wstring local = L"\\\\?\\";
  if (path.compare(0, unc.size(), unc) == 0) return L"\\\\" + path.substr(unc.size());
  if (path.compare(0, local.size(), local) == 0) return path.substr(local.size());
  return path;
}

// Six letters that differ from call to call and from process to process.
std::wstring RandomLetters() {
  static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long long counter = 0;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  unsigned long long mix = (static_cast<unsigned long long>(now.QuadPart) ^
                            (static_cast<unsigned long long>(GetCurrentProcessId()) << 32)) +
                           ++counter * 0x9E3779B97F4A7C15ull;
  std::wstring letters;
  for (int i = 0; i < 6; ++i) {
    mix = mix * 6364136223846793005ull + 1442695040888963407ull;
    letters += kLetters[(mix >> 33) % (sizeof kLetters / sizeof kLetters[0] - 1)];
  }
  return letters;
}

}  // namespace

struct TAtomicFileWriter::TState {
  std::string Name;            // as given, for the messages
  std::wstring Target;         // the target's full path, as SystemPathOf gives it
  TWinHandle Replaced;         // the existing target, to read its properties, until written
  TWinHandle InPlace;          // a device written in place
  TWinHandle Temporary;        // the temporary file, until Commit has put it in place
  std::wstring TemporaryName;  // empty once the temporary file has taken the target's place
  TDeleteOnClose Disposal = TDeleteOnClose::None;  // how Temporary goes if it is not kept

  ~TState() {
    Temporary.Close();
    if (!TemporaryName.empty()) DeleteFileW(TemporaryName.c_str());
  }

  EFCreateError CreateError(DWORD err) const {
    return EFCreateError(CannotCreateMessage(Name, static_cast<int>(err)));
  }

  // Writes all of data; fails with EWriteError "Stream write error".
  void Write(const char* data, std::size_t size) const {
    const HANDLE handle = InPlace.IsOpen() ? InPlace.Get() : Temporary.Get();
    if (WriteAll(handle, data, size) != 0) throw WriteError();
  }
  EWriteError WriteError() const { return EWriteError(kStreamWriteError, Name); }

  // Looks at the target: a regular file to replace, a missing one to create, a device to write
  // in place; fails for a folder, a read-only file, a file that cannot be replaced now (opened by
  // another program that does not let others delete it) and a missing folder.
  void Examine() {
    const TWinHandle look = OpenForInformation(Target);
    if (!look.IsOpen()) {
      const DWORD err = GetLastError();
      if (err != ERROR_FILE_NOT_FOUND) throw CreateError(err);
      return;  // a new file
    }
    if (GetFileType(look.Get()) != FILE_TYPE_DISK) {
      OpenInPlace();
      return;
    }
    // A link (a symbolic link, a junction, or a Unix link under Wine, which shows as a plain
    // file) is replaced at the file it leads to, as on other systems: replacing the link itself
    // lost that file under Wine. The opened handle knows where it is.
    Target = SystemPathOf(FinalPathOf(look.Get(), Target));
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(look.Get(), &info) == 0) throw CreateError(GetLastError());
    // A folder or a read-only file is refused as the system refuses to open it for writing.
    if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
      throw CreateError(ERROR_ACCESS_DENIED);
    }
    // Asked for now too, so that a refusal shows before the work is done rather than after it.
    if (const DWORD err = ReplaceRefusal()) throw CreateError(err);
    KeepNameOnDisk();
    Replaced =
        TWinHandle(CreateFileW(Target.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES, kShareAll,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!Replaced.IsOpen()) throw CreateError(GetLastError());
  }

  // Makes the target's last part the name the existing file has on disk, which the rename then
  // keeps: "in.map" given for "IN.MAP" must not rename the user's file.
  void KeepNameOnDisk() {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Target.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FindClose(search);
    Target = FolderOf(Target) + found.cFileName;
  }

  // The reason why the existing target cannot be replaced now, or 0: the rights a replace needs
  // (writing and deleting the file) as its access control list and the programs that hold it
  // open allow them.
  DWORD ReplaceRefusal() const {
    const TWinHandle probe(CreateFileW(Target.c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return probe.IsOpen() ? 0 : GetLastError();
  }

  // Whether another handle holds the target open, so that a rename over it was refused for that.
  bool TargetHeldOpen() const {
    const TWinHandle alone(CreateFileW(Target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    return !alone.IsOpen() && GetLastError() == ERROR_SHARING_VIOLATION;
  }

  void OpenInPlace() {
    InPlace = TWinHandle(CreateFileW(Target.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!InPlace.IsOpen()) throw CreateError(GetLastError());
  }

  // Removes what killed runs left in the target's folder, then creates the temporary file there,
  // under a name of its own. It inherits the folder's access control list, as a new file would,
  // until TakeProperties gives it the replaced file's.
  void CreateTemporary() {
    const std::wstring folder = FolderOf(Target);
    RemoveLeftoverTemporaryFiles(folder);
    for (int tries = 0; tries < kNameTries; ++tries) {
      const std::wstring name =
          SystemPathOf(folder + OwnTemporaryPrefix() + RandomLetters() + L".tmp");
      Temporary =
          TWinHandle(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE | WRITE_DAC, 0,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (Temporary.IsOpen()) {
        TemporaryName = name;
        return;
      }
      const DWORD err = GetLastError();
      if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) throw CreateError(err);
    }
    throw CreateError(ERROR_FILE_EXISTS);
  }

  // Marks the temporary file to be deleted when its handle closes where the system allows it
  // (else the destructor deletes it, and a killed process leaves it to the next run).
  void DisposeOnClose() { Disposal = DeleteOnClose(Temporary.Get()); }

  // Gives the temporary file, still empty, what the replaced file hands on, then lets the
  // replaced file go. Its access control list comes first and must be taken where the file
  // system has one, so that the new content is never open to more people than the old; the rest
  // is taken where the system and the file system allow it.
  void TakeProperties() {
    TakeAccessList();
    TakeAttributes();
    TakeNamedStreams();
    TakeCompression();
    Replaced.Close();
  }

  // The replaced file's access control list, protected from the folder's inheritance or not as
  // it was, and its security resource attributes.
  void TakeAccessList() {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    DWORD err = GetSecurityInfo(Replaced.Get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &dacl, nullptr, &descriptor);
    if (err != ERROR_SUCCESS) {
      if (IsUnsupported(err)) return;
      throw CreateError(err);
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    const SECURITY_INFORMATION inheritance = (control & SE_DACL_PROTECTED) != 0
                                                 ? PROTECTED_DACL_SECURITY_INFORMATION
                                                 : UNPROTECTED_DACL_SECURITY_INFORMATION;
    // No list at all lets everyone in: the folder's list never lets in more.
    if (dacl != nullptr) {
      err =
          SetSecurityInfo(Temporary.Get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance,
                          nullptr, nullptr, dacl, nullptr);
    }
    LocalFree(descriptor);
    if (dacl != nullptr && err != ERROR_SUCCESS && !IsUnsupported(err)) throw CreateError(err);

    PACL attributes = nullptr;
    descriptor = nullptr;
    if (GetSecurityInfo(Replaced.Get(), SE_FILE_OBJECT, ATTRIBUTE_SECURITY_INFORMATION, nullptr,
                        nullptr, nullptr, &attributes, &descriptor) == ERROR_SUCCESS) {
      if (attributes != nullptr && attributes->AceCount > 0) {
        SetSecurityInfo(Temporary.Get(), SE_FILE_OBJECT, ATTRIBUTE_SECURITY_INFORMATION, nullptr,
                        nullptr, nullptr, attributes);
      }
      LocalFree(descriptor);
    }
  }

  // The replaced file's kept attributes (none: a plain file) and its creation time.
  void TakeAttributes() {
    FILE_BASIC_INFO old;
    if (GetFileInformationByHandleEx(Replaced.Get(), FileBasicInfo, &old, sizeof old) == 0) return;
    FILE_BASIC_INFO taken = {};  // times of 0 stay as they are
    taken.CreationTime = old.CreationTime;
    const DWORD kept = old.FileAttributes & kKeptAttributes;
    taken.FileAttributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(Temporary.Get(), FileBasicInfo, &taken, sizeof taken);
  }

  // The replaced file's named (alternate) data streams, a download's zone mark among them.
  void TakeNamedStreams() {
    WIN32_FIND_STREAM_DATA stream;
    const HANDLE search = FindFirstStreamW(Target.c_str(), FindStreamInfoStandard, &stream, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      const std::wstring streamName = stream.cStreamName;
      if (streamName == L"::$DATA") continue;  // the file's content
      const TWinHandle from(CreateFileW((Target + streamName).c_str(), GENERIC_READ, kShareAll,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
      const TWinHandle to(CreateFileW((TemporaryName + streamName).c_str(), GENERIC_WRITE, 0,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (from.IsOpen() && to.IsOpen()) CopyContent(from.Get(), to.Get());
    } while (FindNextStreamW(search, &stream) != 0);
    FindClose(search);
  }

  // The replaced file's compression, where the file system compresses files.
  void TakeCompression() {
    USHORT format = COMPRESSION_FORMAT_NONE;
    DWORD size = 0;
    if (DeviceIoControl(Replaced.Get(), FSCTL_GET_COMPRESSION, nullptr, 0, &format, sizeof format,
                        &size, nullptr) == 0 ||
        format == COMPRESSION_FORMAT_NONE) {
      return;
    }
    DeviceIoControl(Temporary.Get(), FSCTL_SET_COMPRESSION, &format, sizeof format, nullptr, 0,
                    &size, nullptr);
  }

  // Puts the open temporary file in the target's place in one rename; returns 0 or the system's
  // error number. A failed rename leaves the target as it was, and the temporary file to the
  // destructor. A rename refused because another program holds the target open says so.
  DWORD MoveIntoPlace() {
    const DWORD err = RenameOver(Temporary.Get(), Target);
    if (err == 0) {
      TemporaryName.clear();
      return 0;
    }
    return err == ERROR_ACCESS_DENIED && TargetHeldOpen() ? ERROR_SHARING_VIOLATION : err;
  }
};

TAtomicFileWriter::TAtomicFileWriter(const std::string& name) : FState(std::make_unique<TState>()) {
  TState& state = *FState;
  state.Name = name;
  state.Target = SystemPathOf(Utf8ToWide(name));
  RunWriteStepHook(TWriteStep::Resolving);
  state.Examine();
  RunWriteStepHook(TWriteStep::Resolved);
  for (const TGuardedFile& other : TWriteGuard::GuardedFrom(name)) {
    if (IsSameFile(name, other.Name)) throw EFCreateError(AlsoAnotherFileMessage(name, other.Role));
  }
  if (state.InPlace.IsOpen()) return;
  state.CreateTemporary();
  if (state.Replaced.IsOpen()) state.TakeProperties();
  state.DisposeOnClose();
  RunWriteStepHook(TWriteStep::Prepared);
}

TAtomicFileWriter::~TAtomicFileWriter() = default;

void TAtomicFileWriter::WriteOut(const char* data, std::size_t count) {
  FState->Write(data, count);
}

void TAtomicFileWriter::Commit() {
  if (!FState) throw EWriteError(kStreamWriteError);
  Flush();
  TState& state = *FState;
  if (state.InPlace.IsOpen()) {
    if (!state.InPlace.Close()) throw state.WriteError();
    FState.reset();
    return;
  }
  if (FlushFileBuffers(state.Temporary.Get()) == 0) throw state.WriteError();
  // Kept from here on, so that the file stays once renamed. A process killed before the rename
  // leaves the whole temporary file beside the untouched target, for the next run to remove;
  // killed after it, the target is the new file.
  if (!KeepOnClose(state.Temporary.Get(), state.Disposal)) throw state.CreateError(GetLastError());
  RunWriteStepHook(TWriteStep::Replacing);
  if (const DWORD err = state.MoveIntoPlace()) throw state.CreateError(err);
  RunWriteStepHook(TWriteStep::Replaced);
  // The rename is done: the new file is the target whatever the flush and the close say. The
  // flush writes the renamed file's entry through, as MOVEFILE_WRITE_THROUGH would.
  FlushFileBuffers(state.Temporary.Get());
  FState.reset();
}

}  // namespace tolvane
