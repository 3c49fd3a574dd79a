// The 8-bit code page on POSIX: Windows-1252, the code page of the maps' home system, from
// tables of its own, with look-alikes for the characters it cannot hold.
#include <array>
#include <cstdint>

#include "base/CodePage.h"

namespace tolvane {

namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined bytes map to the C1 control of the same
// number so that they survive a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Look-alikes for U+0100 to U+017F (Latin Extended-A): the letter without its mark, "?" where
// there is none or where the code page holds the letter itself.
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo??"
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(kLatinExtendedA.size() == 0x80, "one look-alike per code point");

char32_t ByteToCodePoint(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kHighControls[b - 0x80];
  return b;
}

// The byte for cp, or -1 when the code page has no such character.
int CodePointToByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

char LookAlike(char32_t cp) {
  if (cp >= 0x100 && cp <= 0x17F) return kLatinExtendedA[cp - 0x100];
  if ((cp >= 0x2010 && cp <= 0x2015) || cp == 0x2212) return '-';
  if (cp == 0x2032) return '\'';
  if (cp == 0x2033) return '"';
  return '?';
}

}  // namespace

std::string AnsiToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToAnsi(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp;
    if (!NextUtf8(text, pos, cp)) {
      out.push_back('?');
      ++pos;
      continue;
    }
    const int b = CodePointToByte(cp);
    out.push_back(b >= 0 ? static_cast<char>(b) : LookAlike(cp));
  }
  return out;
}

}  // namespace tolvane
