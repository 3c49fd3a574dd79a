// Pieces of the Windows file layer shared by the reader and the atomic writer: a handle that is
// closed on every path, and full paths of UTF-16 names.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

namespace tolvane {

// An open Windows handle, closed when the object is destroyed.
class TWinHandle {
 public:
  TWinHandle() = default;
  explicit TWinHandle(HANDLE handle) : FHandle(handle) {}
  ~TWinHandle() { Close(); }
  TWinHandle(TWinHandle&& other) noexcept
      : FHandle(std::exchange(other.FHandle, INVALID_HANDLE_VALUE)) {}
  TWinHandle& operator=(TWinHandle&& other) noexcept {
    if (this != &other) {
      Close();
      FHandle = std::exchange(other.FHandle, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  TWinHandle(const TWinHandle&) = delete;
  TWinHandle& operator=(const TWinHandle&) = delete;

  bool IsOpen() const { return FHandle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return FHandle; }
  // Gives up the handle without closing it: the caller owns it from here on.
  HANDLE Release() { return std::exchange(FHandle, INVALID_HANDLE_VALUE); }
  // Closes the handle now; false when the system reports a failure (GetLastError tells it).
  bool Close() {
    const HANDLE handle = std::exchange(FHandle, INVALID_HANDLE_VALUE);
    return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != 0;
  }

 private:
  HANDLE FHandle = INVALID_HANDLE_VALUE;
};

// name made absolute against the current directory by the system (GetFullPathNameW); name itself
// where the system cannot.
std::wstring FullPathOf(const std::wstring& name);

// A name without the letters' case, for comparing paths as the file system compares them (also
// of files that do not exist yet).
std::wstring FoldedCase(std::wstring text);

// name as the file functions take it at any length: its full path, in the "\\?\" form where it
// is too long for the ordinary one (MAX_PATH characters or more): "\\?\C:\..." for a path on a
// drive, "\\?\UNC\server\share\..." for one on the network. A device ("\\.\NUL") and a path in
// that form already are left as they are.
std::wstring SystemPathOf(const std::wstring& name);

// Opens name to look at it only (no read or write access, every sharing allowed), a folder too.
TWinHandle OpenForInformation(const std::wstring& name);

// Whether a failed open's error err says that the file is not there (as opposed to a file that is
// there but cannot be opened).
bool IsMissingFileError(DWORD err);

}  // namespace tolvane
