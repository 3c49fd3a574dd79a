// POSIX folders: stat and readdir.
#include "base/Folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "base/Exceptions.h"
#include "base/FileIO.h"

namespace tolvane {

// stat follows links. ENOENT and ENOTDIR count as Missing, and any other failure, such as EACCES,
// counts as File.
TPathKind PathKindOf(const std::string& name) {
  struct stat info;
  if (stat(name.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? TPathKind::Missing : TPathKind::File;
  }
  return S_ISDIR(info.st_mode) ? TPathKind::Folder : TPathKind::File;
}

// Lists entries in readdir order, leaving out "." and ".." and anything stat sees as a folder,
// including links to folders; dangling links stay in.
std::vector<std::string> FolderFileNames(const std::string& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) throw EFOpenError(CannotOpenMessage(folder, errno));
  std::vector<std::string> names;
  // errno is cleared before each readdir so that a null result can be told apart as end or error.
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." &&
        PathKindOf(PathInFolder(folder, name)) != TPathKind::Folder) {
      names.push_back(name);
    }
    errno = 0;
  }
  if (errno != 0) throw EFOpenError(CannotOpenMessage(folder, errno));
  return names;
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  // Avoids a doubled slash: "a/" and "b" give "a/b".
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("/");
  // With no slash the whole path is returned; a path ending in '/' gives "".
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace tolvane
