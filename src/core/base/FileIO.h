// Reading and writing files: the one place where the core talks to the file system.
// Writes are atomic: a target file is replaced only once its new content is safely on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// name made absolute against the current directory, with "." and ".." segments resolved.
std::string ExpandFileName(const std::string& name);

// The system's description of error number err, without trailing blanks, line breaks or periods.
std::string SystemReason(int err);

// "Cannot open file "%s". %s" and "Cannot create file "%s". %s" for name and error number err.
std::string CannotOpenMessage(const std::string& name, int err);
std::string CannotCreateMessage(const std::string& name, int err);

// A file open for reading. The file is closed when the reader is destroyed, on every path.
class TFileReader {
 public:
  // Opens name; fails with EFOpenError when it cannot be opened or is a folder.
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

 private:
  int FHandle = -1;
  std::uint64_t FSize = 0;
  std::uint64_t FPosition = 0;
};

// The whole content of the named file, which may hold at most maxBytes; fails as TFileReader
// does, and with EFOpenError giving the system's reason "File too large" when the file holds
// more: a device or an endless pipe named for a small file is refused, not read without end.
std::string ReadWholeFile(const std::string& name, std::uint64_t maxBytes);

// Writes a new version of a file: the bytes go to a temporary file in the target's folder, and
// Commit flushes it to disk and renames it over the target. Until Commit succeeds the target is
// untouched; a writer destroyed without a successful Commit removes its temporary file. A
// replaced file keeps its permission bits; a link is followed and the file it names replaced.
class TAtomicFileWriter {
 public:
  // Fails with EFCreateError when the target cannot be created or replaced: a missing or
  // unwritable folder, a target that is a folder or is read-only.
  explicit TAtomicFileWriter(const std::string& name);
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  // Appends bytes; fails with EWriteError "Stream write error" when they cannot be written.
  void Write(const void* data, std::size_t count);
  void Write(std::string_view data) { Write(data.data(), data.size()); }
  // Makes the new content the target's. Fails with EWriteError when the data cannot be flushed
  // to disk, and with EFCreateError when the target cannot be replaced.
  void Commit();

 private:
  void Flush();
  void Discard() noexcept;

  std::string FTarget;
  std::string FTempName;
  int FHandle = -1;
  std::string FBuffer;
};

}  // namespace tolvane
