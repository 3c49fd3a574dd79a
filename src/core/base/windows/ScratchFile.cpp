// Windows scratch files: a temporary file in the user's temporary folder, deleted when closed.
#include "base/ScratchFile.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/windows/WideText.h"

namespace tolvane {

TScratchFile OpenScratchFile() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  // The returned length leaves out the terminator. A result above MAX_PATH is the size that would
  // have been needed, so the path did not fit and is refused below.
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  const std::string folderName = WideToUtf8(std::wstring_view(folder, length));
  // With a unique number of 0, GetTempFileNameW creates the empty file itself; CREATE_ALWAYS then
  // reopens that same file.
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"tlv", 0, name) == 0) {
    throw EFCreateError(CannotCreateMessage(folderName, static_cast<int>(GetLastError())));
  }
  const HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    // The file that GetTempFileNameW created is removed by hand, because no handle with
    // delete-on-close was ever opened for it.
    DeleteFileW(name);
    throw EFCreateError(CannotCreateMessage(folderName, static_cast<int>(err)));
  }
  // From here the descriptor owns the handle, so a failure after this point closes the descriptor
  // and not the handle. That close also deletes the file through FILE_FLAG_DELETE_ON_CLOSE.
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    throw EFCreateError(CannotCreateMessage(folderName, ERROR_TOO_MANY_OPEN_FILES));
  }
  TScratchFile file(_fdopen(descriptor, "w+b"));
  if (!file) {
    _close(descriptor);
    throw EFCreateError(CannotCreateMessage(folderName, ERROR_TOO_MANY_OPEN_FILES));
  }
  return file;
}

}  // namespace tolvane
