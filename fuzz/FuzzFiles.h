// Files for the fuzz targets: the readers take file names, so every input goes through a real
// file in a private folder (under $TOLVANE_FUZZ_TMP, else in memory under /dev/shm where there
// is one, else /tmp), removed at exit. Files go through plain system calls, as few as a check
// needs: on a fast target most of an execution's time is spent in the kernel.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/DebugOutput.h"

namespace tolvane::fuzz {

// The map loader's trace lines are still made, but not sent to the system log: a connection to
// the log per load cost more than the load of a small map.
inline const bool kQuietDebugOutput = (SetDebugSink([](std::string_view) {}), true);

// The private folder of this process: made on first use, removed with what it holds at exit.
class TFuzzFolder {
 public:
  TFuzzFolder() {
    const char* given = std::getenv("TOLVANE_FUZZ_TMP");
    const char* base = given != nullptr && *given != '\0'          ? given
                       : std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                   : "/tmp";
    std::string pattern = std::string(base) + "/tolvane-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    FPath = pattern;
  }
  ~TFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

inline const std::string& Folder() {
  static const TFuzzFolder folder;
  return folder.Path();
}

inline std::string PathOf(const std::string& name) {
  return Folder() + "/" + name;
}

// Writes bytes to the named file of the folder, replacing it; returns its path.
inline std::string PutFile(const std::string& name, std::string_view bytes) {
  const std::string path = PathOf(name);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) std::abort();
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t put = write(file, bytes.data() + done, bytes.size() - done);
    if (put <= 0) std::abort();
    done += static_cast<std::size_t>(put);
  }
  if (close(file) != 0) std::abort();
  return path;
}

inline std::string GetFile(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (file < 0 || fstat(file, &info) != 0) std::abort();
  // One read for the whole file, and one more that finds its end.
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t done = 0;
  for (ssize_t got; (got = read(file, &bytes[done], bytes.size() - done)) > 0;) {
    done += static_cast<std::size_t>(got);
    if (done == bytes.size()) bytes.resize(bytes.size() * 2);
  }
  close(file);
  bytes.resize(done);
  return bytes;
}

inline bool FileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

inline void RemoveFile(const std::string& path) {
  unlink(path.c_str());
}

// Only the files the target made itself may be in the folder: no temporary file left behind.
inline void CheckNoStrayFiles(std::size_t expected) {
  DIR* folder = opendir(Folder().c_str());
  if (folder == nullptr) std::abort();
  std::size_t count = 0;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") ++count;
  }
  closedir(folder);
  if (count != expected) {
    std::fprintf(stderr, "%zu files in %s, expected %zu\n", count, Folder().c_str(), expected);
    std::abort();
  }
}

// Stops the run with a message: a broken expectation is a finding.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

inline void Check(bool condition, const std::string& what) {
  if (!condition) Fail(what);
}

}  // namespace tolvane::fuzz
