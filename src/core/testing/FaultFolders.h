// Test support for fault injection through real files and folders: an output path arranged so
// that writing it fails in one particular way, and a snapshot of a folder to prove afterwards
// that every file that was there is byte for byte as it was and that nothing was left behind.
// Root ignores permission bits, so as root the read-only cases use a read-only bind mount and an
// immutable file, and the full disk is a small tmpfs; where a case cannot be arranged it says
// why, and the test skips with that reason. On Windows the missing folder, the folder in the
// way and the read-only file are arranged; the others skip with their reason.
#pragma once

#ifdef _WIN32
#include <windows.h>

#include "base/FileIO.h"
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testing/TempFolder.h"

namespace tolvane::testing {

// The ways a write can fail.
enum class TFault {
  ReadOnlyFolder,  // the output's folder cannot take new files
  MissingFolder,   // the output's folder does not exist
  TargetIsFolder,  // the output path names a folder (that holds a file)
  ReadOnlyFile,    // the output exists and has no write bit
  ImmutableFile,   // the output exists and is immutable (chattr +i)
  FullDisk,        // the output's file system fills up part-way through the write
};

inline const char* FaultName(TFault fault) {
  switch (fault) {
    case TFault::ReadOnlyFolder:
      return "ReadOnlyFolder";
    case TFault::MissingFolder:
      return "MissingFolder";
    case TFault::TargetIsFolder:
      return "TargetIsFolder";
    case TFault::ReadOnlyFile:
      return "ReadOnlyFile";
    case TFault::ImmutableFile:
      return "ImmutableFile";
    case TFault::FullDisk:
      return "FullDisk";
  }
  return "?";
}

inline const TFault kAllFaults[] = {TFault::ReadOnlyFolder, TFault::MissingFolder,
                                    TFault::TargetIsFolder, TFault::ReadOnlyFile,
                                    TFault::ImmutableFile,  TFault::FullDisk};

// Whether the tests run as root, who ignores permission bits.
inline bool RunningAsRoot() {
#ifdef _WIN32
  return false;
#else
  return geteuid() == 0;
#endif
}

// Every file and folder under root, by path relative to root: a file's bytes, or "<folder>".
using TFolderSnapshot = std::map<std::string, std::string>;

inline TFolderSnapshot SnapshotFolder(const std::filesystem::path& root) {
  TFolderSnapshot snapshot;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = std::filesystem::relative(entry.path(), root).string();
    snapshot[name] = entry.is_directory() ? "<folder>" : ReadFile(entry.path().string());
  }
  return snapshot;
}

// A folder in which one output path has been made to fail. Mounts and flags it set up are taken
// back when it is destroyed, before its temporary folder goes.
class TFaultFolder {
 public:
  // Payloads of at least this many bytes overflow the full disk.
  static constexpr std::size_t kFullDiskPayload = 64 * 1024;

  // Arranges fault for the output "out.<extension>", which exists beforehand holding existing
  // (MissingFolder and TargetIsFolder aside); beside it the folder holds a file that was there
  // before ("keep.txt").
  TFaultFolder(TFault fault, const std::string& extension,
               const std::string& existing = "the output as it was before")
      : FFault(fault), FExisting(existing) {
    const std::string name = "out." + extension;
    switch (fault) {
      case TFault::ReadOnlyFolder:
        Prepare("locked", name);
#ifdef _WIN32
        FSkipReason =
            "a folder that refuses new files needs an access control list that denies "
            "them, which Wine does not enforce";
#else
        if (RunningAsRoot()) {
          MountReadOnlyBind(FFolder / "locked");
        } else {
          std::filesystem::permissions(FFolder / "locked", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_exec);
        }
#endif
        break;
      case TFault::MissingFolder:
        WriteFile(FFolder / "keep.txt", "kept");
        FOutput = FFolder / ("missing/" + name);
        break;
      case TFault::TargetIsFolder:
        Prepare(".", name);
        std::filesystem::remove(FOutput);
        std::filesystem::create_directory(FOutput);
        WriteFile(FOutput + "/inside.txt", "inside");
        break;
      case TFault::ReadOnlyFile:
        Prepare(".", name);
        std::filesystem::permissions(
            FOutput, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        break;
      case TFault::ImmutableFile:
        Prepare(".", name);
        SetImmutable(FOutput, true);
        break;
      case TFault::FullDisk:
        MountSmallDisk(name);
        break;
    }
  }
  ~TFaultFolder() {
#ifndef _WIN32
    if (FImmutable) SetImmutable(FOutput, false);
    for (auto mount = FMounts.rbegin(); mount != FMounts.rend(); ++mount) {
      umount2(mount->c_str(), MNT_DETACH);
    }
#endif
  }
  TFaultFolder(const TFaultFolder&) = delete;
  TFaultFolder& operator=(const TFaultFolder&) = delete;

  // Why the fault could not be arranged here; empty when it was.
  const std::string& SkipReason() const {
    return FSkipReason;
  }
  const std::string& Output() const {
    return FOutput;
  }
  const std::filesystem::path& Root() const {
    return FFolder.Path();
  }
  // A file in the same folder as the output (not for MissingFolder).
  std::string Beside(const std::string& name) const {
    return (std::filesystem::path(FOutput).parent_path() / name).string();
  }

  // The message the write must fail with: "Cannot create file "%s". %s", or "Stream write
  // error" for the full disk.
  std::string Message() const {
#ifdef _WIN32
    switch (FFault) {
      case TFault::MissingFolder:
        return CannotCreate(SystemReason(ERROR_PATH_NOT_FOUND));
      case TFault::TargetIsFolder:
      case TFault::ReadOnlyFile:
        return CannotCreate(SystemReason(ERROR_ACCESS_DENIED));
      default:
        break;
    }
#endif
    switch (FFault) {
      case TFault::ReadOnlyFolder:
        return CannotCreate(RunningAsRoot() ? "Read-only file system" : "Permission denied");
      case TFault::MissingFolder:
        return CannotCreate("No such file or directory");
      case TFault::TargetIsFolder:
        return CannotCreate("Is a directory");
      case TFault::ReadOnlyFile:
        return CannotCreate("Permission denied");
      case TFault::ImmutableFile:
        return CannotCreate("Operation not permitted");
      case TFault::FullDisk:
        return "Stream write error";
    }
    return "";
  }

 private:
  std::string CannotCreate(const std::string& reason) const {
    return "Cannot create file \"" + FOutput + "\". " + reason;
  }

  // Makes folder (relative to the temporary folder) with keep.txt and an existing output.
  void Prepare(const std::string& folder, const std::string& name) {
    const std::filesystem::path path = FFolder.Path() / folder;
    std::filesystem::create_directories(path);
    WriteFile((path / "keep.txt").string(), "kept");
    FOutput = (path / name).lexically_normal().string();
    WriteFile(FOutput, FExisting);
  }

#ifdef _WIN32
  void MountSmallDisk(const std::string& name) {
    FOutput = FFolder / name;
    FSkipReason =
        "a full disk needs a small file system mounted for the test, which only Linux "
        "arranges here";
  }

  void SetImmutable(const std::string&, bool) {
    FSkipReason = "immutable files are a flag of Linux file systems";
  }
#else
  void MountReadOnlyBind(const std::string& path) {
    if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      FSkipReason = "cannot bind-mount a folder here: " + std::string(std::strerror(errno));
      return;
    }
    FMounts.push_back(path);
    if (mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      FSkipReason = "cannot remount a folder read-only: " + std::string(std::strerror(errno));
    }
  }

  // A 1 MiB tmpfs holding the existing output and keep.txt, filled up to 16 KiB free.
  void MountSmallDisk(const std::string& name) {
    const std::string path = FFolder / "disk";
    std::filesystem::create_directory(path);
    FOutput = path + "/" + name;
    if (!RunningAsRoot()) {
      FSkipReason = "a full disk needs a tmpfs, which only root can mount";
      return;
    }
    if (mount("tmpfs", path.c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0) {
      FSkipReason = "cannot mount a tmpfs here: " + std::string(std::strerror(errno));
      return;
    }
    FMounts.push_back(path);
    WriteFile(path + "/keep.txt", "kept");
    WriteFile(FOutput, FExisting);
    // Fill the disk to the last byte, then give 16 KiB back.
    const std::string filler = path + "/filler";
    const int handle = open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'f');
    off_t size = 0;
    for (ssize_t put; (put = write(handle, block.data(), block.size())) > 0;) size += put;
    close(handle);
    if (truncate(filler.c_str(), size - 16 * 1024) != 0) {
      FSkipReason = "cannot fill the tmpfs: " + std::string(std::strerror(errno));
    }
  }

  void SetImmutable(const std::string& path, bool on) {
    const int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (handle < 0 || ioctl(handle, FS_IOC_GETFLAGS, &flags) != 0) {
      FSkipReason = "cannot read the file flags here: " + std::string(std::strerror(errno));
    } else {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      if (ioctl(handle, FS_IOC_SETFLAGS, &flags) != 0) {
        FSkipReason = "cannot make a file immutable here: " + std::string(std::strerror(errno));
      } else {
        FImmutable = on;
      }
    }
    if (handle >= 0) close(handle);
  }
#endif

  TTempFolder FFolder;
  TFault FFault;
  std::string FExisting;
  std::string FOutput;
  std::string FSkipReason;
  std::vector<std::string> FMounts;
  bool FImmutable = false;
};

}  // namespace tolvane::testing
