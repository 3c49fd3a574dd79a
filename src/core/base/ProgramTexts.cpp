// The error box's text and the message of a failure.
#include "base/ProgramTexts.h"

#include <new>

#include "base/CodePage.h"

namespace tolvane {

std::string FailureMessage(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return kOutOfMemoryText;
  return failure.what();
}

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

namespace {

// Reads the character at text[at] into cp and moves at past it; false (at moved past one byte)
// where the bytes there are no UTF-8.
bool NextCharacter(std::string_view text, std::size_t& at, char32_t& cp) {
  cp = static_cast<unsigned char>(text[at]);
  if (cp < 0x80) {
    ++at;
    return true;
  }
  if (NextUtf8(text, at, cp)) return true;
  ++at;
  return false;
}

// Whether the character cp is shown as it is: no C0 or C1 control character, nor DEL.
bool IsShown(char32_t cp) {
  return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0);
}

}  // namespace

std::string ShownText(std::string_view text) {
  // Most texts show as they are: looked at once, copied once.
  bool plain = true;
  char32_t cp = 0;
  for (std::size_t at = 0; at < text.size() && plain;) {
    plain = NextCharacter(text, at, cp) && IsShown(cp);
  }
  if (plain) return std::string(text);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size() + 16);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const bool valid = NextCharacter(text, at, cp);
    if (valid && cp == '\n') {
      shown += "\\n";
    } else if (valid && cp == '\r') {
      shown += "\\r";
    } else if (valid && cp == '\\') {
      shown += "\\\\";
    } else if (valid && IsShown(cp)) {
      shown.append(text.substr(start, at - start));
    } else {
      for (std::size_t i = start; i < at; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xF];
      }
    }
  }
  return shown;
}

}  // namespace tolvane
