// Windows file access behind the core's names, messages, reader and file identity: UTF-16 names
// through the Windows API, the system's messages through FormatMessageW.
#include "base/FileIO.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/windows/WideText.h"
#include "base/windows/WinFiles.h"

namespace tolvane {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kReadBlock = 1u << 30;

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// Whether the file behind handle is a regular file on a disk (not a folder, device or pipe);
// stores its identity in info.
bool RegularFileInformation(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) != 0 &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::wstring FullPathOf(const std::wstring& name) {
  if (name.empty()) return name;
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetFullPathNameW(name.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) return name;
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(length);
  }
}

std::wstring SystemPathOf(const std::wstring& name) {
  const std::wstring full = FullPathOf(name);
  const auto begins = [&full](const wchar_t* start) { return full.rfind(start, 0) == 0; };
  if (full.size() < MAX_PATH || begins(L"\\\\?\\") || begins(L"\\\\.\\")) return full;
  if (begins(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

TWinHandle OpenForInformation(const std::wstring& name) {
  return TWinHandle(CreateFileW(SystemPathOf(name).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

bool IsMissingFileError(DWORD err) {
  return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
}

std::string ExpandFileName(const std::string& name) {
  return WideToUtf8(FullPathOf(Utf8ToWide(name)));
}

std::string SystemReason(int err) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(err), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = length > 0 ? WideToUtf8(std::wstring_view(text, length)) : std::string();
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\n' ||
                             reason.back() == '\r' || reason.back() == '.')) {
    reason.pop_back();
  }
  if (reason.empty()) reason = "System error " + std::to_string(err);
  return reason;
}

const int kFileTooLargeError = ERROR_FILE_TOO_LARGE;

const bool kFileNamesMayBeginWithSlash = false;

std::string CannotOpenMessage(const std::string& name, int err) {
  return "Cannot open file \"" + ExpandFileName(name) + "\". " + SystemReason(err);
}

std::string CannotCreateMessage(const std::string& name, int err) {
  return "Cannot create file \"" + ExpandFileName(name) + "\". " + SystemReason(err);
}

TFileReader::TFileReader(const std::string& name) : FName(name) {
  // Others may go on reading, writing, renaming or deleting the file while it is open, as they
  // may on POSIX. A folder cannot be opened this way: the system refuses it ("Access is denied").
  TWinHandle handle(CreateFileW(SystemPathOf(Utf8ToWide(name)).c_str(), GENERIC_READ, kShareAll,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.IsOpen())
    throw EFOpenError(CannotOpenMessage(name, static_cast<int>(GetLastError())));
  // A device or pipe has no size: it reads as empty, or until it ends.
  if (GetFileType(handle.Get()) == FILE_TYPE_DISK) {
    LARGE_INTEGER size;
    if (GetFileSizeEx(handle.Get(), &size) == 0) {
      throw EFOpenError(CannotOpenMessage(name, static_cast<int>(GetLastError())));
    }
    FSize = static_cast<std::uint64_t>(size.QuadPart);
  }
  FHandle = reinterpret_cast<std::intptr_t>(handle.Release());
}

TFileReader::~TFileReader() {
  if (AsHandle(FHandle) != INVALID_HANDLE_VALUE) CloseHandle(AsHandle(FHandle));
}

std::size_t TFileReader::Read(void* buffer, std::size_t count) {
  char* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  const bool positioned = GetFileType(AsHandle(FHandle)) == FILE_TYPE_DISK;
  while (done < count) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, kReadBlock));
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(FPosition);
    at.OffsetHigh = static_cast<DWORD>(FPosition >> 32);
    DWORD got = 0;
    if (ReadFile(AsHandle(FHandle), out + done, chunk, &got, positioned ? &at : nullptr) == 0) {
      const DWORD err = GetLastError();
      if (err == ERROR_HANDLE_EOF || err == ERROR_BROKEN_PIPE) break;
      throw ReadError();
    }
    if (got == 0) break;
    done += got;
    FPosition += got;
  }
  return done;
}

void TFileReader::ReadExact(void* buffer, std::size_t count) {
  if (Read(buffer, count) != count) throw ReadError();
}

std::wstring FoldedCase(std::wstring text) {
  if (!text.empty()) {
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  }
  return text;
}

std::string FileIdentity(const std::string& name) {
  const std::wstring wide = Utf8ToWide(name);
  const TWinHandle handle = OpenForInformation(wide);
  if (handle.IsOpen()) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!RegularFileInformation(handle.Get(), info)) return "";
    return "file:" + std::to_string(info.dwVolumeSerialNumber) + ":" +
           std::to_string(info.nFileIndexHigh) + ":" + std::to_string(info.nFileIndexLow);
  }
  // Only a missing file can still be the same as another, the one made at its full path; one
  // that cannot be looked at for another reason is like no other.
  if (!IsMissingFileError(GetLastError())) return "";
  return "new:" + WideToUtf8(FoldedCase(FullPathOf(wide)));
}

}  // namespace tolvane
