// Byte-order marks, UTF-16 and strict UTF-8 decoding, and line splitting.
#include "settings/TextDecoding.h"

#include <cstdint>

#include "base/CodePage.h"

namespace tolvane {

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Stands in for each lone surrogate in UTF-16 input.
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool StartsWith(std::string_view bytes, std::string_view mark) {
  // substr stops at the end of the view, so input shorter than the mark simply compares unequal.
  return bytes.substr(0, mark.size()) == mark;
}

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-16 code units (no mark) to UTF-8, up to the first unit 0.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  // Integer division leaves out an odd last byte.
  const std::size_t unitCount = bytes.size() / 2;
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    // Little-endian bytes 41 00 give unit 0x0041; big-endian bytes 00 41 give the same unit.
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < unitCount; ++i) {
    const char32_t u = unit(i);
    if (u == 0) break;
    if (IsHighSurrogate(u) && i + 1 < unitCount && IsLowSurrogate(unit(i + 1))) {
      // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      AppendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      AppendUtf8(text, kReplacementCharacter);
    } else {
      AppendUtf8(text, u);
    }
  }
  return text;
}

// Strictly valid UTF-8 is kept as it is; anything else gives the empty text.
std::string DecodeUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  char32_t cp;
  while (pos < bytes.size()) {
    // NextUtf8 advances pos, and the first invalid sequence discards the whole text. A 0 byte is
    // kept here and cut later by CutAtNul.
    if (!NextUtf8(bytes, pos, cp)) return std::string();
  }
  return std::string(bytes);
}

// The text up to its first character with code 0.
std::string CutAtNul(std::string text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

}  // namespace

std::string DecodeText(std::string_view bytes) {
  if (StartsWith(bytes, kUtf16LeMark)) {
    return DecodeUtf16(bytes.substr(kUtf16LeMark.size()), false);
  }
  if (StartsWith(bytes, kUtf16BeMark)) {
    return DecodeUtf16(bytes.substr(kUtf16BeMark.size()), true);
  }
  if (StartsWith(bytes, kUtf8Mark)) return CutAtNul(DecodeUtf8(bytes.substr(kUtf8Mark.size())));
  // Without a 0 byte, find gives npos and substr takes the rest of the bytes.
  return AnsiToUtf8(bytes.substr(0, bytes.find('\0')));
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The loop stops once start reaches the end, so a final line end adds no empty line.
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // Only CR followed by LF is merged into one line end. For example, "a\r\nb\n\rc" gives "a",
    // "b", "" and "c".
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::vector<std::string> DecodeLines(std::string_view bytes) {
  return SplitLines(DecodeText(bytes));
}

}  // namespace tolvane
