// POSIX file access behind the core's names, messages, reader and file identity.
#include "base/FileIO.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/posix/PosixPaths.h"

namespace tolvane {

namespace {

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

}  // namespace

// Joins a relative name to the current folder, splits on '/', drops empty and "." parts and lets
// ".." remove the previous part, never climbing above the root. For example, "/a/b/../c/./d.map"
// builds a,b, then a, then a,c, then a,c,d.map, giving "/a/c/d.map".
std::string ExpandFileName(const std::string& name) {
  const std::string full =
      (!name.empty() && name[0] == '/') ? name : CurrentDirectory() + "/" + name;
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The "<=" also handles the text after the last slash; a trailing slash yields one empty part,
  // which is skipped.
  while (start <= full.size()) {
    std::size_t end = full.find('/', start);
    if (end == std::string::npos) end = full.size();
    const std::string part = full.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  if (result.empty()) result = "/";
  // A trailing slash on name survives, except when the result is the root itself.
  if (!name.empty() && name.back() == '/' && result != "/") result += "/";
  return result;
}

// Trims trailing blanks, line ends and periods from strerror's text, because the messages below
// already put ". " before it.
std::string SystemReason(int err) {
  std::string reason = std::strerror(err);
  while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\n' ||
                             reason.back() == '\r' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

const int kFileTooLargeError = EFBIG;

const bool kFileNamesMayBeginWithSlash = true;

std::string CannotOpenMessage(const std::string& name, int err) {
  return "Cannot open file \"" + ExpandFileName(name) + "\". " + SystemReason(err);
}

std::string CannotCreateMessage(const std::string& name, int err) {
  return "Cannot create file \"" + ExpandFileName(name) + "\". " + SystemReason(err);
}

TFileReader::TFileReader(const std::string& name) : FName(name) {
  // Opened without waiting: a named pipe that nobody writes to would otherwise hold the open
  // for ever. It is refused once opened; reads of anything else wait again as usual.
  const int handle = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (handle < 0) throw EFOpenError(CannotOpenMessage(name, errno));
  const int flags = fcntl(handle, F_GETFL);
  if (flags >= 0) fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
  struct stat info;
  if (fstat(handle, &info) != 0 || S_ISDIR(info.st_mode)) {
    // A folder opens read-only without error, so EISDIR is supplied for the message.
    const int err = S_ISDIR(info.st_mode) ? EISDIR : errno;
    close(handle);
    throw EFOpenError(CannotOpenMessage(name, err));
  }
  if (S_ISFIFO(info.st_mode)) {
    close(handle);
    // A FIFO is refused with the name as given.
    throw EFOpenError(kPipesAreNotRead, name);
  }
  FHandle = handle;
  // The size is taken once, at open.
  FSize = static_cast<std::uint64_t>(info.st_size);
}

TFileReader::~TFileReader() {
  if (FHandle >= 0) close(static_cast<int>(FHandle));
}

// Uses pread at FPosition, so the handle's own offset is never used. It retries on EINTR and stops
// early at end of file, so it can return fewer bytes than count.
std::size_t TFileReader::Read(void* buffer, std::size_t count) {
  char* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    // Each call asks for at most 1u << 30 (1073741824) bytes.
    const std::size_t chunk = std::min<std::size_t>(count - done, 1u << 30);
    const ssize_t got =
        pread(static_cast<int>(FHandle), out + done, chunk, static_cast<off_t>(FPosition));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw ReadError();
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
    FPosition += static_cast<std::uint64_t>(got);
  }
  return done;
}

void TFileReader::ReadExact(void* buffer, std::size_t count) {
  // A short read, such as one that hits the end of the file, becomes ReadError.
  if (Read(buffer, count) != count) throw ReadError();
}

// For an existing regular file this is "file:device:inode", so hard links and links to it give the
// same text. A missing name gets "new:" plus the canonical path of where its links lead.
std::string FileIdentity(const std::string& name) {
  struct stat info;
  if (stat(name.c_str(), &info) == 0) {
    // Folders, pipes and devices get an empty identity.
    if (!S_ISREG(info.st_mode)) return "";
    return "file:" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
  }
  // Not there: the file it would create, where the links lead.
  std::string path;
  // When FollowLinks refuses the path (ELOOP or EACCES), the name as given is used.
  if (FollowLinks(name, path) != 0) path = name;
  return "new:" + CanonicalPathOf(path);
}

}  // namespace tolvane
