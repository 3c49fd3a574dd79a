// POSIX file access behind the core's reader and atomic writer.
#include "base/FileIO.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/Exceptions.h"

namespace tolvane {

namespace {

constexpr std::size_t kWriteBlock = 1 << 20;

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write to path lands in: path itself, or the file a link at path names.
std::string ResolveLink(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string resolved(real);
  free(real);
  return resolved;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string ExpandFileName(const std::string& name) {
  const std::string full =
      (!name.empty() && name[0] == '/') ? name : CurrentDirectory() + "/" + name;
  std::vector<std::string> parts;
  std::size_t start = 0;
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
  if (!name.empty() && name.back() == '/' && result != "/") result += "/";
  return result;
}

std::string SystemReason(int err) {
  std::string reason = std::strerror(err);
  while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\n' ||
                             reason.back() == '\r' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

std::string CannotOpenMessage(const std::string& name, int err) {
  return "Cannot open file \"" + ExpandFileName(name) + "\". " + SystemReason(err);
}

std::string CannotCreateMessage(const std::string& name, int err) {
  return "Cannot create file \"" + ExpandFileName(name) + "\". " + SystemReason(err);
}

TFileReader::TFileReader(const std::string& name) {
  // Opened without waiting: a named pipe that nobody writes to would otherwise hold the open
  // for ever. Reads wait again as usual (a pipe cannot be read at a position, so reading one
  // fails with "Stream read error").
  FHandle = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (FHandle < 0) throw EFOpenError(CannotOpenMessage(name, errno));
  const int flags = fcntl(FHandle, F_GETFL);
  if (flags >= 0) fcntl(FHandle, F_SETFL, flags & ~O_NONBLOCK);
  struct stat info;
  if (fstat(FHandle, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int err = S_ISDIR(info.st_mode) ? EISDIR : errno;
    close(FHandle);
    FHandle = -1;
    throw EFOpenError(CannotOpenMessage(name, err));
  }
  FSize = static_cast<std::uint64_t>(info.st_size);
}

TFileReader::~TFileReader() {
  if (FHandle >= 0) close(FHandle);
}

std::size_t TFileReader::Read(void* buffer, std::size_t count) {
  char* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const std::size_t chunk = std::min<std::size_t>(count - done, 1u << 30);
    const ssize_t got = pread(FHandle, out + done, chunk, static_cast<off_t>(FPosition));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw EReadError(kStreamReadError);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
    FPosition += static_cast<std::uint64_t>(got);
  }
  return done;
}

void TFileReader::ReadExact(void* buffer, std::size_t count) {
  if (Read(buffer, count) != count) throw EReadError(kStreamReadError);
}

std::string ReadWholeFile(const std::string& name, std::uint64_t maxBytes) {
  TFileReader reader(name);
  const auto tooLarge = [&] { return EFOpenError(CannotOpenMessage(name, EFBIG)); };
  if (reader.Size() > maxBytes) throw tooLarge();
  std::string content;
  content.reserve(static_cast<std::size_t>(reader.Size()));
  char block[65536];
  for (;;) {
    const std::size_t got = reader.Read(block, sizeof block);
    if (got == 0) break;
    if (got > maxBytes - content.size()) throw tooLarge();
    content.append(block, got);
  }
  return content;
}

TAtomicFileWriter::TAtomicFileWriter(const std::string& name) : FTarget(ResolveLink(name)) {
  mode_t mode = NewFileMode();
  struct stat info;
  if (stat(FTarget.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw EFCreateError(CannotCreateMessage(name, EISDIR));
    // A read-only file is refused even where the user could override it (as root can).
    if ((info.st_mode & 0222) == 0) throw EFCreateError(CannotCreateMessage(name, EACCES));
    // The system's own reason otherwise: a read-only file system, an immutable file.
    if (access(FTarget.c_str(), W_OK) != 0) throw EFCreateError(CannotCreateMessage(name, errno));
    mode = info.st_mode & 07777;
  } else if (!FTarget.empty() && FTarget.back() == '/') {
    throw EFCreateError(CannotCreateMessage(name, EISDIR));
  }
  std::string pattern = FolderOf(FTarget) + "/." + BaseNameOf(FTarget) + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  FHandle = mkostemp(buffer.data(), O_CLOEXEC);
  if (FHandle < 0) throw EFCreateError(CannotCreateMessage(name, errno));
  FTempName = buffer.data();
  if (fchmod(FHandle, mode) != 0) {
    const int err = errno;
    Discard();
    throw EFCreateError(CannotCreateMessage(name, err));
  }
  // The buffer grows with what is written (up to kWriteBlock): a small file costs no more.
}

TAtomicFileWriter::~TAtomicFileWriter() {
  Discard();
}

void TAtomicFileWriter::Discard() noexcept {
  if (FHandle >= 0) {
    close(FHandle);
    FHandle = -1;
  }
  if (!FTempName.empty()) {
    unlink(FTempName.c_str());
    FTempName.clear();
  }
}

void TAtomicFileWriter::Flush() {
  const char* data = FBuffer.data();
  std::size_t left = FBuffer.size();
  while (left > 0) {
    const ssize_t put = write(FHandle, data, left);
    if (put < 0) {
      if (errno == EINTR) continue;
      throw EWriteError(kStreamWriteError);
    }
    if (put == 0) throw EWriteError(kStreamWriteError);
    data += put;
    left -= static_cast<std::size_t>(put);
  }
  FBuffer.clear();
}

void TAtomicFileWriter::Write(const void* data, std::size_t count) {
  if (FHandle < 0) throw EWriteError(kStreamWriteError);
  const char* bytes = static_cast<const char*>(data);
  if (FBuffer.size() + count <= kWriteBlock) {
    FBuffer.append(bytes, count);
    return;
  }
  Flush();
  if (count < kWriteBlock) {
    FBuffer.append(bytes, count);
    return;
  }
  // A large block goes straight to the file, without a copy.
  std::string_view rest(bytes, count);
  while (!rest.empty()) {
    const ssize_t put = write(FHandle, rest.data(), rest.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      throw EWriteError(kStreamWriteError);
    }
    if (put == 0) throw EWriteError(kStreamWriteError);
    rest.remove_prefix(static_cast<std::size_t>(put));
  }
}

void TAtomicFileWriter::Commit() {
  if (FHandle < 0) throw EWriteError(kStreamWriteError);
  Flush();
  if (fsync(FHandle) != 0) throw EWriteError(kStreamWriteError);
  const int handle = FHandle;
  FHandle = -1;
  if (close(handle) != 0) throw EWriteError(kStreamWriteError);
  if (rename(FTempName.c_str(), FTarget.c_str()) != 0) {
    throw EFCreateError(CannotCreateMessage(FTarget, errno));
  }
  FTempName.clear();
  const int folder = open(FolderOf(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

}  // namespace tolvane
