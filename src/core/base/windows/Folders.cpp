// Windows folders: file attributes and FindFirstFileExW, with UTF-16 names.
#include "base/Folders.h"

#include <windows.h>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/windows/WideText.h"
#include "base/windows/WinFiles.h"

namespace tolvane {

namespace {

// A search handle closed on every path.
class TFindHandle {
 public:
  // The handle comes straight from FindFirstFileExW, which gives INVALID_HANDLE_VALUE on failure;
  // IsOpen tells that case, so the destructor closes only a search that was really opened.
  explicit TFindHandle(HANDLE handle) : FHandle(handle) {}
  ~TFindHandle() {
    if (IsOpen()) FindClose(FHandle);
  }
  // Copying is refused so that one search handle is never closed twice.
  TFindHandle(const TFindHandle&) = delete;
  TFindHandle& operator=(const TFindHandle&) = delete;
  bool IsOpen() const { return FHandle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return FHandle; }

 private:
  HANDLE FHandle;
};

}  // namespace

// Only an error that IsMissingFileError accepts gives Missing; a name that is there but cannot be
// opened, for instance for lack of access, counts as a file.
TPathKind PathKindOf(const std::string& name) {
  // Opening follows links, as the attributes of the name itself would not.
  const TWinHandle handle = OpenForInformation(Utf8ToWide(name));
  if (!handle.IsOpen()) {
    return IsMissingFileError(GetLastError()) ? TPathKind::Missing : TPathKind::File;
  }
  BY_HANDLE_FILE_INFORMATION info;
  // Where the information call fails, an opened name is taken as a file rather than a folder.
  if (GetFileInformationByHandle(handle.Get(), &info) != 0 &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return TPathKind::Folder;
  }
  return TPathKind::File;
}

// Entries are kept in the order the search yields them. Each one is checked by opening it through
// PathKindOf, so a link to a folder is left out as well, and every entry costs one extra open.
std::vector<std::string> FolderFileNames(const std::string& folder) {
  WIN32_FIND_DATAW found;
  const TFindHandle find(FindFirstFileExW(Utf8ToWide(PathInFolder(folder, "*")).c_str(),
                                          FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                          0));
  if (!find.IsOpen()) {
    // GetLastError is read as an argument, before any other call can replace the error.
    throw EFOpenError(CannotOpenMessage(folder, static_cast<int>(GetLastError())));
  }
  std::vector<std::string> names;
  do {
    const std::string name = WideToUtf8(found.cFileName);
    if (name != "." && name != ".." &&
        PathKindOf(PathInFolder(folder, name)) != TPathKind::Folder) {
      names.push_back(name);
    }
  } while (FindNextFileW(find.Get(), &found) != 0);
  // The loop ends at the first failing FindNextFileW. Only ERROR_NO_MORE_FILES means the listing
  // is complete; any other error throws instead of handing back a partial list.
  const DWORD err = GetLastError();
  if (err != ERROR_NO_MORE_FILES)
    throw EFOpenError(CannotOpenMessage(folder, static_cast<int>(err)));
  return names;
}

// No separator is added after a backslash, slash or drive colon: "C:" and "a" give "C:a", while
// "C:\dir" and "a" give "C:\dir\a". An empty folder gives "\a".
std::string PathInFolder(const std::string& folder, const std::string& name) {
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/' || folder.back() == ':')) {
    return folder + name;
  }
  return folder + "\\" + name;
}

// The text after the last backslash, slash or colon is returned: "C:\x\y.txt" gives "y.txt", "C:y"
// gives "y", and a path ending in a separator gives "".
std::string FileNameOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace tolvane
