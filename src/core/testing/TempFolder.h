// Test support: a fresh folder under the system's temporary folder, removed with what it holds
// when the test ends, and small helpers to write and read files in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tolvane::testing {

// A temporary folder that lives as long as the object.
class TTempFolder {
 public:
  TTempFolder() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int tries = 0; tries < 100; ++tries) {
      std::string name = "tolvane-test-";
      for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
      const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
      // Made only when it does not exist yet, with the rights that no one else gets.
      if (std::filesystem::create_directory(path)) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        FPath = path;
        return;
      }
    }
    throw std::runtime_error("cannot make a temporary folder");
  }
  ~TTempFolder() {
    std::error_code ignored;
    // Give back write rights that a test took away, so everything can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(FPath, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(FPath, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // Path of name inside the folder, with the system's own separators ("a/b" is "a\\b" on Windows).
  // Both names are UTF-8, as the program's own are on every system.
  std::string operator/(const std::string& name) const {
    return (FPath / std::filesystem::u8path(name).make_preferred()).u8string();
  }

 private:
  std::filesystem::path FPath;
};

// The file names are UTF-8, as the program's own are, on every system.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;  // through the stream buffer at once: maps of megabytes are read too
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tolvane::testing
