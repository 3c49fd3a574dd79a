// Folder and name of a path, links followed by hand, canonical paths of files not yet made.
#include "base/posix/PosixPaths.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "base/FileIO.h"

namespace tolvane {

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsProtectedLink(const struct stat& folder, const struct stat& link) {
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != geteuid() && link.st_uid != folder.st_uid;
}

bool ReadLinkText(int folder, const std::string& entry, std::size_t size, std::string& text) {
  std::vector<char> buffer(size + 2);
  for (;;) {
    const ssize_t got = readlinkat(folder, entry.c_str(), buffer.data(), buffer.size());
    if (got < 0) return false;
    if (static_cast<std::size_t>(got) < buffer.size()) {
      text.assign(buffer.data(), static_cast<std::size_t>(got));
      return true;
    }
    buffer.resize(buffer.size() * 2);  // the link changed since its lstat
  }
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int FollowLinks(const std::string& name, std::string& path) {
  path = name;
  for (int hops = 0;; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    if (hops == kMaxLinks) return ELOOP;
    struct stat folder;
    if (stat(FolderOf(path).c_str(), &folder) == 0 && IsProtectedLink(folder, info)) return EACCES;
    std::string text;
    if (!ReadLinkText(AT_FDCWD, path, static_cast<std::size_t>(info.st_size), text) ||
        text.empty()) {
      return 0;
    }
    // A relative link is read from the link's own folder; the system resolves the folder's
    // links and ".." in the joined text just as it does when it follows the link itself.
    path = text[0] == '/' ? text : FolderOf(path) + "/" + text;
  }
}

std::string CanonicalPathOf(const std::string& path) {
  char* folder = realpath(FolderOf(path).c_str(), nullptr);
  if (folder == nullptr) return ExpandFileName(path);
  std::string result(folder);
  free(folder);
  if (result != "/") result += "/";
  return result + BaseNameOf(path);
}

}  // namespace tolvane
