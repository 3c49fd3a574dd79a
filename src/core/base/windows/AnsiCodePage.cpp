// The 8-bit code page on Windows: the system's ANSI code page, through the system's converters
// with their best-fit substitutes and the code page's default character.
#include <windows.h>

#include <climits>

#include "base/CodePage.h"

namespace tolvane {

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The code page's default character, for what it cannot hold.
char DefaultCharacter() {
  static const char character = [] {
    CPINFO info;
    return GetCPInfo(CP_ACP, &info) != 0 ? static_cast<char>(info.DefaultChar[0]) : '?';
  }();
  return character;
}

// Encodes a run of valid characters in the ANSI code page and appends it to out.
void AppendAnsi(std::string& out, const std::wstring& wide) {
  if (wide.empty()) return;
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(length));
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, out.data() + at, length, nullptr, nullptr);
}

}  // namespace

std::string AnsiToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  if (bytes.size() > INT_MAX) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
  // Decoded by hand rather than by the system's UTF-8 converter: every unit becomes one character,
  // a lone surrogate (which no ANSI code page gives) U+FFFD.
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t cp = static_cast<char16_t>(wide[i]);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char16_t>(wide[++i]) - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  // The shared decoder finds the invalid bytes, each of which becomes "?" as on every platform;
  // the runs of valid characters between them go to the system.
  std::string out;
  out.reserve(text.size());
  std::wstring run;
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = 0;
    if (NextUtf8(text, pos, cp) && cp < 0x10000) {
      run.push_back(static_cast<wchar_t>(cp));
      continue;
    }
    AppendAnsi(out, run);
    run.clear();
    if (cp >= 0x10000) {
      // No ANSI code page holds a character beyond the first 65,536 (the system would give
      // one default character for each half of its surrogate pair).
      out.push_back(DefaultCharacter());
    } else {
      out.push_back('?');
      ++pos;
    }
  }
  AppendAnsi(out, run);
  return out;
}

}  // namespace tolvane
