// Temporary file names with their maker's boot, namespace, process and start time, and the
// removal of those whose maker is gone.
#include "base/posix/TemporaryNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace tolvane {

namespace {

constexpr const char* kTemporaryStart = ".tolvane-";
// The start time is the 22nd field of /proc/PID/stat, the 20th after the command's ")".
constexpr int kStartTimeField = 20;

std::string FirstLineOf(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string BootId() {
  std::string id;
  for (const char c : FirstLineOf("/proc/sys/kernel/random/boot_id")) {
    if (c != '-') id += c;
  }
  return id;
}

// The number of "pid:[4026531836]", the process ID namespace of process; empty where unknown.
std::string PidNamespace(const std::string& process) {
  char text[64];
  const ssize_t got = readlink(("/proc/" + process + "/ns/pid").c_str(), text, sizeof text - 1);
  if (got <= 0) return "";
  std::string number;
  for (const char c : std::string(text, static_cast<std::size_t>(got))) {
    if (c >= '0' && c <= '9') number += c;
  }
  return number;
}

// The start time of process pid since boot, in clock ticks; empty when no such process runs.
std::string StartTimeOf(pid_t pid) {
  const std::string stat = FirstLineOf("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t end = stat.rfind(')');
  if (end == std::string::npos) return "";
  std::istringstream fields(stat.substr(end + 1));
  std::string field;
  for (int i = 0; i < kStartTimeField && fields >> field; ++i) {
  }
  return fields ? field : "";
}

std::string PrefixFor(const std::string& boot, const std::string& space, pid_t pid) {
  const std::string start = StartTimeOf(pid);
  if (boot.empty() || space.empty() || start.empty()) return "";
  return std::string(kTemporaryStart) + boot + "-" + space + "-" + std::to_string(pid) + "-" +
         start + "-";
}

// The prefix shared by every process of this boot and namespace: ".tolvane-BOOT-NS-".
std::string SharedPrefix() {
  const std::string& own = OwnTemporaryPrefix();
  if (own == kTemporaryStart) return "";
  std::size_t dashes = 0;
  for (std::size_t at = std::string(kTemporaryStart).size(); at < own.size(); ++at) {
    if (own[at] == '-' && ++dashes == 2) return own.substr(0, at + 1);
  }
  return "";
}

// Whether name, one of ours of this boot and namespace (shared: their common prefix), was made
// by a process that no longer runs.
bool IsLeftover(const std::string& name, const std::string& shared) {
  if (name.compare(0, shared.size(), shared) != 0) return false;
  const std::size_t pidEnd = name.find('-', shared.size());
  if (pidEnd == std::string::npos || pidEnd == shared.size()) return false;
  const std::string pidText = name.substr(shared.size(), pidEnd - shared.size());
  if (pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9) {
    return false;
  }
  const pid_t pid = static_cast<pid_t>(std::stol(pidText));
  const std::size_t startEnd = name.find('-', pidEnd + 1);
  if (startEnd == std::string::npos) return false;
  const std::string start = name.substr(pidEnd + 1, startEnd - pidEnd - 1);
  return StartTimeOf(pid) != start;
}

// Whether this process has not swept the folder open at handle folder yet; from now on it has.
// A folder is known by its device, inode and birth time, so that a new folder that takes the inode
// of a removed one is another folder.
bool FirstSweepOf(int folder) {
  static pid_t sweptBy = 0;
  static std::unordered_set<std::string> swept;
  if (sweptBy != getpid()) {
    sweptBy = getpid();
    swept.clear();
  }
  struct statx info;
  if (statx(folder, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) != 0) return true;
  std::string key = std::to_string(info.stx_dev_major) + ":" + std::to_string(info.stx_dev_minor) +
                    ":" + std::to_string(info.stx_ino);
  if ((info.stx_mask & STATX_BTIME) != 0) {
    key +=
        ":" + std::to_string(info.stx_btime.tv_sec) + "." + std::to_string(info.stx_btime.tv_nsec);
  }
  return swept.insert(std::move(key)).second;
}

}  // namespace

const std::string& OwnTemporaryPrefix() {
  // Made again in a child process, which is another process with a prefix of its own.
  static pid_t madeFor = 0;
  static std::string prefix;
  if (madeFor != getpid()) {
    madeFor = getpid();
    prefix = PrefixFor(BootId(), PidNamespace("self"), madeFor);
    if (prefix.empty()) prefix = kTemporaryStart;
  }
  return prefix;
}

std::string TemporaryPrefixOf(pid_t pid) {
  return PrefixFor(BootId(), PidNamespace("self"), pid);
}

void RemoveLeftoverTemporaryFiles(int folder) {
  const std::string shared = SharedPrefix();
  if (shared.empty() || !FirstSweepOf(folder)) return;
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  std::vector<std::string> leftovers;
  while (const dirent* entry = readdir(entries)) {
    if (IsLeftover(entry->d_name, shared)) leftovers.push_back(entry->d_name);
  }
  for (const std::string& name : leftovers) unlinkat(dirfd(entries), name.c_str(), 0);
  closedir(entries);
}

}  // namespace tolvane
