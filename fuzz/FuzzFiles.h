// Files for the fuzz targets: the readers take file names, so every input goes through a real
// file in a private folder (under $TOLVANE_FUZZ_TMP, else in memory under /dev/shm where there
// is one, else /tmp), removed at exit.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane::fuzz {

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
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::abort();
  }
  if (std::fclose(file) != 0) std::abort();
  return path;
}

inline std::string GetFile(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) std::abort();
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
    bytes.append(block, got);
  }
  std::fclose(file);
  return bytes;
}

inline bool FileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

inline void RemoveFile(const std::string& path) {
  std::remove(path.c_str());
}

// Only the files the target made itself may be in the folder: no temporary file left behind.
inline void CheckNoStrayFiles(std::size_t expected) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder())) ++count;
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
