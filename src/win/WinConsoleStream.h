// TWinConsoleStream: standard output or standard error of the console program, as a C++ stream:
// text to a console through WriteConsoleW, to a file or pipe in the ANSI code page.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

#include "WinApi.h"

namespace tolvane {

// The stream's buffer. Text comes in as UTF-8 and goes out a line at a time (and on flush): to a
// console as UTF-16 through WriteConsoleW, so that every character shows whatever the console's
// code page; to a file or pipe encoded in the system's ANSI code page with CR LF line ends, as
// the program's logs are. A write the system refuses (a full disk, a pipe closed early, no
// standard handle at all) fails the stream, as it fails standard output on other systems, so
// that the console reports the lost output; nothing more is written after it.
class TWinConsoleBuffer : public std::streambuf {
 public:
  explicit TWinConsoleBuffer(HANDLE handle);
  ~TWinConsoleBuffer() override;

  // Whether handle is a console (else a file, a pipe or nothing).
  static bool IsConsole(HANDLE handle);
  // The bytes that go to a file or pipe for text: ANSI code page, CR LF line ends.
  static std::string FileBytes(const std::string& text);

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Writes the pending text out; false when the system refused it, now or before.
  bool Flush();

  HANDLE FHandle;
  bool FConsole;
  bool FFailed = false;
  std::string FPending;
};

// An output stream on one of the process's standard handles (STD_OUTPUT_HANDLE,
// STD_ERROR_HANDLE).
class TWinConsoleStream : public std::ostream {
 public:
  explicit TWinConsoleStream(DWORD standardHandle);

 private:
  TWinConsoleBuffer FBuffer;
};

}  // namespace tolvane
