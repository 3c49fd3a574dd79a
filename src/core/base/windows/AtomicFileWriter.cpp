// The atomic writer on Windows: a regular file replaced through a temporary file in its folder,
// flushed to disk, then put in place by ReplaceFileW (which keeps the old file's attributes and
// access control lists) or, for a new file, by MoveFileExW; a device such as NUL written in place.
// The temporary file is marked to be deleted when its last handle closes until it is put in
// place, so that a process killed while it writes leaves nothing behind.
#include <windows.h>

#include <algorithm>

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
// FileDispositionInfoEx of FILE_INFO_BY_HANDLE_CLASS, which MinGW's headers do not name.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);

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
  TWinHandle InPlace;          // a device written in place
  TWinHandle Temporary;        // the temporary file while it is written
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
  }

  // Makes the target's last part the name the existing file has on disk, which the replace then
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

  void OpenInPlace() {
    InPlace = TWinHandle(CreateFileW(Target.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!InPlace.IsOpen()) throw CreateError(GetLastError());
  }

  // Removes what killed runs left in the target's folder, then creates the temporary file there,
  // under a name of its own, to be deleted when its handle closes where the system allows it
  // (else the destructor deletes it, and a killed process leaves it to the next run). It inherits
  // the folder's access control list, as a new file would.
  void CreateTemporary() {
    const std::wstring folder = FolderOf(Target);
    RemoveLeftoverTemporaryFiles(folder);
    for (int tries = 0; tries < kNameTries; ++tries) {
      const std::wstring name =
          SystemPathOf(folder + OwnTemporaryPrefix() + RandomLetters() + L".tmp");
      Temporary = TWinHandle(CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (Temporary.IsOpen()) {
        TemporaryName = name;
        Disposal = DeleteOnClose(Temporary.Get());
        return;
      }
      const DWORD err = GetLastError();
      if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) throw CreateError(err);
    }
    throw CreateError(ERROR_FILE_EXISTS);
  }

  // Puts the closed temporary file in the target's place; returns 0 or the system's error number.
  // A failed replace leaves the target as it was (no backup name is asked for, so the system
  // never moves the old file aside).
  DWORD MoveIntoPlace() {
    const bool exists = GetFileAttributesW(Target.c_str()) != INVALID_FILE_ATTRIBUTES;
    // Checked again first: Wine's ReplaceFileW leaves a file of its own behind when it fails.
    if (exists) {
      if (const DWORD err = ReplaceRefusal()) return err;
    }
    const BOOL moved = exists ? ReplaceFileW(Target.c_str(), TemporaryName.c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                              : MoveFileExW(TemporaryName.c_str(), Target.c_str(),
                                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (moved == 0) return GetLastError();
    TemporaryName.clear();
    return 0;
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
  if (!state.InPlace.IsOpen()) state.CreateTemporary();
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
  // Kept from here on, so that closing the handle leaves the file to be put in place.
  if (!KeepOnClose(state.Temporary.Get(), state.Disposal)) throw state.CreateError(GetLastError());
  if (!state.Temporary.Close()) throw state.WriteError();
  RunWriteStepHook(TWriteStep::Replacing);
  if (const DWORD err = state.MoveIntoPlace()) throw state.CreateError(err);
  FState.reset();
}

}  // namespace tolvane
