// The update lock on Windows: a named mutex whose name is made from the file's full path, which
// outlives the file's replacement and is given up by the system when its holder is killed.
#include "base/FileUpdateLock.h"

#include <windows.h>

#include <cstdio>

#include "base/Exceptions.h"
#include "base/windows/WideText.h"
#include "base/windows/WinFiles.h"

namespace tolvane {

namespace {

// Mutexes are named in the namespace of every session, so that runs of other users are held too;
// where that is refused, in this session's.
constexpr const wchar_t* kNamespaces[] = {L"Global\\", L"Local\\"};
constexpr const wchar_t* kMutexStart = L"furcadia-tolvane-update-";

// A 64-bit FNV-1a hash of text, in hexadecimal: a mutex name is short and holds no backslash, a
// path may be long and holds many. Two paths with one hash only wait for each other.
std::wstring HashText(const std::wstring& text) {
  unsigned long long hash = 14695981039346656037ull;
  for (const wchar_t c : text) {
    hash ^= static_cast<unsigned long long>(c);
    hash *= 1099511628211ull;
  }
  wchar_t digits[17];
  std::swprintf(digits, 17, L"%016llx", hash);
  return digits;
}

}  // namespace

std::string TFileUpdateLock::LockKey(const std::string& name) {
  return WideToUtf8(kMutexStart + HashText(FoldedCase(FullPathOf(Utf8ToWide(name)))));
}

std::intptr_t TFileUpdateLock::TakeLock(const std::string& name, const std::string& key) {
  HANDLE mutex = nullptr;
  for (const wchar_t* space : kNamespaces) {
    mutex = CreateMutexW(nullptr, FALSE, (space + Utf8ToWide(key)).c_str());
    if (mutex != nullptr) break;
  }
  // Where no mutex can be made the update cannot be guarded: it goes ahead.
  if (mutex == nullptr) return 0;
  // A mutex abandoned by a run that was killed is handed over as any other.
  const DWORD waited = WaitForSingleObject(mutex, kFileUpdateWaitSeconds * 1000);
  if (waited == WAIT_TIMEOUT) {
    CloseHandle(mutex);
    throw Exception(FileBusyMessage(name), name);
  }
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return 0;
  }
  return reinterpret_cast<std::intptr_t>(mutex);
}

void TFileUpdateLock::ReleaseLock(std::intptr_t handle) {
  if (handle == 0) return;
  const HANDLE mutex = reinterpret_cast<HANDLE>(handle);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

}  // namespace tolvane
