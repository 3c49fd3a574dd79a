// TWinConsoleStream: the console program's standard output and standard error.
#include "WinConsoleStream.h"

#include "base/CodePage.h"
#include "base/windows/WideText.h"

namespace tolvane {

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
  FPending += traits_type::to_char_type(c);
  if (c == '\n') Flush();
  return c;
}

std::streamsize TWinConsoleBuffer::xsputn(const char* text, std::streamsize count) {
  FPending.append(text, static_cast<std::size_t>(count));
  // Whole lines go out at once; a UTF-8 sequence is never cut, since none holds a line feed.
  if (FPending.find('\n') != std::string::npos) Flush();
  return count;
}

int TWinConsoleBuffer::sync() {
  Flush();
  return 0;
}

void TWinConsoleBuffer::Flush() {
  if (FPending.empty() || FHandle == nullptr || FHandle == INVALID_HANDLE_VALUE) {
    FPending.clear();
    return;
  }
  if (FConsole) {
    const std::wstring text = Utf8ToWide(FPending);
    DWORD written = 0;
    WriteConsoleW(FHandle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  } else {
    const std::string bytes = FileBytes(FPending);
    DWORD written = 0;
    WriteFile(FHandle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  FPending.clear();
}

TWinConsoleStream::TWinConsoleStream(DWORD standardHandle)
    : std::ostream(nullptr), FBuffer(GetStdHandle(standardHandle)) {
  rdbuf(&FBuffer);
}

}  // namespace tolvane
