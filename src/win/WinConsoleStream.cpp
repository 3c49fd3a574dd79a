// TWinConsoleStream: the console program's standard output and standard error.
#include "WinConsoleStream.h"

#include "base/CodePage.h"
#include "base/windows/WideText.h"

namespace tolvane {

namespace {

// Hands data to write (a system call taking a part, its size and where to say how much it took)
// until all of it is out; false when a call fails or takes nothing.
template <typename TChar, typename TWrite>
bool WriteWhole(const TChar* data, std::size_t size, TWrite write) {
  while (size > 0) {
    DWORD put = 0;
    if (!write(data, static_cast<DWORD>(size), &put) || put == 0) return false;
    data += put;
    size -= put;
  }
  return true;
}

}  // namespace

TWinConsoleBuffer::TWinConsoleBuffer(HANDLE handle)
    : FHandle(handle), FConsole(IsConsole(handle)) {}

TWinConsoleBuffer::~TWinConsoleBuffer() {
  Flush();
}

bool TWinConsoleBuffer::IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

std::string TWinConsoleBuffer::FileBytes(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 32);
  for (const char c : Utf8ToAnsi(text)) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

TWinConsoleBuffer::int_type TWinConsoleBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (FFailed) return traits_type::eof();
  FPending += traits_type::to_char_type(c);
  if (c == '\n' && !Flush()) return traits_type::eof();
  return c;
}

std::streamsize TWinConsoleBuffer::xsputn(const char* text, std::streamsize count) {
  if (FFailed) return 0;
  FPending.append(text, static_cast<std::size_t>(count));
  // Whole lines go out at once; a UTF-8 sequence is never cut, since none holds a line feed.
  if (FPending.find('\n') != std::string::npos && !Flush()) return 0;
  return count;
}

int TWinConsoleBuffer::sync() {
  return Flush() ? 0 : -1;
}

bool TWinConsoleBuffer::Flush() {
  if (FFailed || FPending.empty()) {
    FPending.clear();
    return !FFailed;
  }
  bool written = false;  // so it stays without a standard handle: the output was closed
  if (FHandle != nullptr && FHandle != INVALID_HANDLE_VALUE && FConsole) {
    const std::wstring text = Utf8ToWide(FPending);
    written =
        WriteWhole(text.data(), text.size(), [this](const wchar_t* part, DWORD size, DWORD* put) {
          return WriteConsoleW(FHandle, part, size, put, nullptr) != 0;
        });
  } else if (FHandle != nullptr && FHandle != INVALID_HANDLE_VALUE) {
    const std::string bytes = FileBytes(FPending);
    written =
        WriteWhole(bytes.data(), bytes.size(), [this](const char* part, DWORD size, DWORD* put) {
          return WriteFile(FHandle, part, size, put, nullptr) != 0;
        });
  }
  FPending.clear();
  FFailed = !written;
  return written;
}

TWinConsoleStream::TWinConsoleStream(DWORD standardHandle)
    : std::ostream(nullptr), FBuffer(GetStdHandle(standardHandle)) {
  rdbuf(&FBuffer);
}

}  // namespace tolvane
