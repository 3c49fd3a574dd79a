// Temporary file names with their maker's process and creation time, and the removal of those
// whose maker is gone.
#include "base/windows/TemporaryNames.h"

#include <windows.h>

#include <cwchar>
#include <unordered_set>
#include <vector>

#include "base/windows/WinFiles.h"

namespace tolvane {

namespace {

constexpr const wchar_t* kTemporaryStart = L".tolvane-";

unsigned long long CreationTimeOf(HANDLE process) {
  FILETIME created;
  FILETIME exited;
  FILETIME kernel;
  FILETIME user;
  if (GetProcessTimes(process, &created, &exited, &kernel, &user) == 0) return 0;
  return (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// Whether the process pid created at creationTime has ended: no process has that ID, or the one
// that has it was created at another time or has ended too. A process that cannot be looked at
// is taken to run.
bool HasEnded(unsigned long pid, unsigned long long creationTime) {
  const TWinHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (process.Get() == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD exitCode = 0;
  if (GetExitCodeProcess(process.Get(), &exitCode) != 0 && exitCode != STILL_ACTIVE) return true;
  return CreationTimeOf(process.Get()) != creationTime;
}

// Reads the decimal number at text into value and moves text past it and the "-" after it; false
// where there is no such number.
bool ReadNumberAndDash(const wchar_t*& text, unsigned long long& value) {
  const wchar_t* start = text;
  value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    if (text - start >= 20) return false;
    value = value * 10 + static_cast<unsigned long long>(*text - L'0');
  }
  if (text == start || *text != L'-') return false;
  ++text;
  return true;
}

// Whether name is one of ours whose process has ended.
bool IsLeftover(const std::wstring& name) {
  const std::size_t startLength = std::wcslen(kTemporaryStart);
  if (name.compare(0, startLength, kTemporaryStart) != 0) return false;
  const wchar_t* text = name.c_str() + startLength;
  unsigned long long pid = 0;
  unsigned long long creationTime = 0;
  if (!ReadNumberAndDash(text, pid) || !ReadNumberAndDash(text, creationTime)) return false;
  if (pid > 0xFFFFFFFFull) return false;
  return HasEnded(static_cast<unsigned long>(pid), creationTime);
}

}  // namespace

std::wstring TemporaryPrefixOf(unsigned long pid, unsigned long long creationTime) {
  return std::wstring(kTemporaryStart) + std::to_wstring(pid) + L"-" +
         std::to_wstring(creationTime) + L"-";
}

const std::wstring& OwnTemporaryPrefix() {
  static const std::wstring prefix =
      TemporaryPrefixOf(GetCurrentProcessId(), CreationTimeOf(GetCurrentProcess()));
  return prefix;
}

void RemoveLeftoverTemporaryFiles(const std::wstring& folder) {
  static std::unordered_set<std::wstring> swept;
  if (!swept.insert(FoldedCase(folder)).second) return;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + kTemporaryStart + L"*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::wstring> leftovers;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsLeftover(found.cFileName)) {
      leftovers.push_back(found.cFileName);
    }
  } while (FindNextFileW(search, &found) != 0);
  FindClose(search);
  for (const std::wstring& name : leftovers) DeleteFileW((folder + name).c_str());
}

}  // namespace tolvane
