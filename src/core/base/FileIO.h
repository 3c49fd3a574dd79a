// Reading and writing files: the one place where the core talks to the file system.
// Writes are atomic: a regular file is replaced only once its new content is safely on disk (a
// device or FIFO is written in place, as a shell redirection writes it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Exceptions.h"

namespace tolvane {

// name made absolute against the current directory, with "." and ".." segments resolved.
std::string ExpandFileName(const std::string& name);

// The system's description of error number err (errno on POSIX, a GetLastError value on
// Windows), without trailing blanks, line breaks or periods.
std::string SystemReason(int err);

// The system's error number for a file larger than the program takes ("File too large").
extern const int kFileTooLargeError;

// Whether a file name of this system may begin with "/": on POSIX every absolute path does; on
// Windows none does, and "/" begins an option.
extern const bool kFileNamesMayBeginWithSlash;

// "Cannot open file "%s". %s" and "Cannot create file "%s". %s" for name and error number err.
std::string CannotOpenMessage(const std::string& name, int err);
std::string CannotCreateMessage(const std::string& name, int err);

// Why a named pipe (a FIFO) is not read: the program reads a file at positions, which a pipe has
// not, and a pipe that nobody writes to would hold the program for ever.
inline constexpr const char* kPipesAreNotRead = "pipes are not read";

// A file open for reading. The file is closed when the reader is destroyed, on every path.
class TFileReader {
 public:
  // Opens name; fails with EFOpenError when it cannot be opened or is a folder, and on POSIX with
  // EFOpenError kPipesAreNotRead about name for a named pipe.
  explicit TFileReader(const std::string& name);
  ~TFileReader();
  TFileReader(const TFileReader&) = delete;
  TFileReader& operator=(const TFileReader&) = delete;

  // Size of the file in bytes when it was opened.
  std::uint64_t Size() const { return FSize; }
  std::uint64_t Position() const { return FPosition; }
  std::uint64_t Remaining() const { return FPosition < FSize ? FSize - FPosition : 0; }
  void Seek(std::uint64_t position) { FPosition = position; }

  // Reads up to count bytes at the position and moves past them; returns how many were read
  // (fewer only at the end of the file). Fails with EReadError on an I/O error.
  std::size_t Read(void* buffer, std::size_t count);
  // Reads exactly count bytes or fails with EReadError "Stream read error".
  void ReadExact(void* buffer, std::size_t count);

  // The name the file was opened by.
  const std::string& Name() const { return FName; }
  // "Stream read error" about this file.
  EReadError ReadError() const { return EReadError(kStreamReadError, FName); }

 private:
  std::string FName;
  std::intptr_t FHandle = -1;  // the system's handle: a file descriptor, or a Windows HANDLE
  std::uint64_t FSize = 0;
  std::uint64_t FPosition = 0;
};

// Whether two names are the same file, so that writing one would destroy the other: both name
// one existing regular file (links followed; on POSIX the same device and inode), or neither
// exists and both would create the same file (the same path once links and dots are resolved;
// on Windows compared without regard to letter case, and an existing file is known by its volume
// serial number and file index).
// Only regular files and missing paths collide: a device, FIFO, socket or folder never does, nor
// does an existing file with a missing one.
bool IsSameFile(const std::string& a, const std::string& b);

// What IsSameFile compares, to look at many names at once: two names are the same file exactly
// when their identities are equal and not empty. Empty for a name that is never the same as
// another (a device, FIFO, socket or folder, or on Windows one that cannot be looked at).
std::string FileIdentity(const std::string& name);

// The steps of every TAtomicFileWriter at which a test may act, for instance change a link, to
// show that a writer acts on what it looked at whatever becomes of the names in between.
enum class TWriteStep {
  Resolving,  // the constructor is about to look at the target
  Resolved,   // the target has been looked at (and a device opened); nothing is written yet
  Prepared,   // the temporary file has what it takes from the file it replaces; nothing is
              // written yet (not reached for a target written in place)
  Replacing,  // Commit is about to put the new file in the target's place
  Replaced,   // the new file has the target's name; Commit has yet to return
};

// Calls hook at each step of every writer from now on; an empty hook ends it. For tests only.
void SetWriteStepHook(std::function<void(TWriteStep)> hook);
// Calls the hook set, if any, for step: the writers' part.
void RunWriteStepHook(TWriteStep step);

// Writes a new version of a file as a shell redirection would reach it, but never leaves it half
// written. The target is resolved once and the writer acts on exactly what it resolved: the file
// it opened, or the name in the folder it opened, so that a link changed in between cannot turn
// the write elsewhere. Links are followed to the file they name (a dangling link creates that file,
// and the link stays); a link the system would refuse to follow where it protects links (one in a
// sticky, world-writable folder that belongs neither to the running user nor to the folder's owner)
// is refused with "Permission denied".
// - A regular file, or a missing one: the bytes go to a temporary file in the target's folder,
//   and Commit flushes it to disk and renames it over the target. Until Commit succeeds the
//   target is untouched; a writer destroyed without a successful Commit leaves no temporary file.
//   A replaced file keeps its owner and group where the system allows it, its extended
//   attributes, access control lists and permission bits, but never the set-user-ID and
//   set-group-ID bits; a new file gets the mode and default access control list that a shell
//   redirection would give it. Its content is never readable by more people than the old file's.
//   A replaced file takes its owner, mode and attributes from the file that is replaced, never
//   from another one that a name reaches later.
//   On Windows the new file takes the target's name in one rename, so that the name holds the old
//   or the new file at every moment, a process killed at any point included; before its first
//   byte it gets the replaced file's access control list (protected or inheriting, as the old one
//   was), its attributes (hidden, system, archive, not content indexed), its creation time, its
//   named streams, its compression and its security resource attributes, where the system and
//   the file system allow them. Lost with the old file are its short (8.3) name, its object
//   identifier and the encryption of that one file (a file in an encrypted folder is encrypted
//   again). A target that another program holds open without delete sharing is refused by the
//   constructor; one held with delete sharing (as this program's readers hold files) is replaced
//   only where the system renames over an open file (Windows 10 1607 on, NTFS), elsewhere
//   (older Windows, FAT, Wine 8) Commit fails with the system's "being used by another process"
//   and the target stays as it was: a caller closes its own reader of the target before Commit.
// - Any other existing target (a device, a FIFO) is written in place and stays what it is; a
//   FIFO without a reader fails at once, without waiting for one. What is written in place is
//   the file that was looked at, never a regular file.
// A target that is one of the files a TWriteGuard in force keeps from this name is refused.
class TAtomicFileWriter {
 public:
  // Fails with EFCreateError when the target cannot be created or replaced: a missing or
  // unwritable folder, a target that is a folder or is read-only, a link loop or a refused link,
  // a FIFO without a reader, on Windows a file another program holds open without delete
  // sharing.
  explicit TAtomicFileWriter(const std::string& name);
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  // Appends bytes; fails with EWriteError "Stream write error" when they cannot be written.
  void Write(const void* data, std::size_t count);
  void Write(std::string_view data) { Write(data.data(), data.size()); }
  // Makes the new content the target's. Fails with EWriteError when the data cannot be flushed
  // to disk, and with EFCreateError when the target cannot be replaced (on Windows also where
  // another handle holds it open and the system cannot rename over it).
  void Commit();

 private:
  // The platform's state of the file being written: its handle, temporary file and target.
  // Gone once Commit has succeeded.
  struct TState;

  // Writes the buffer, then the bytes given, straight to the file: the platform's part of Write.
  void Flush();
  void WriteOut(const char* data, std::size_t count);

  std::unique_ptr<TState> FState;
  std::string FBuffer;
};

}  // namespace tolvane
