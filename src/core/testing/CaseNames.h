// Test support: readable names for the rows of parameterised tests, so that a row shows as
// "Forms/IntConvertBad.FailsWithConversionMessage/Minus1" rather than by its index or its bytes.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::testing {

// A test name spelt from a text: letters and digits as they are, the characters the tables use
// by name ("Space", "Minus", "Arrow" for "->"), any other byte as "x" and two hex digits; "Empty"
// for the empty text.
inline std::string TextCaseName(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  if (text.empty()) return "Empty";
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (text.substr(i, 2) == "->") {
      name += "Arrow";
      ++i;
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      name += static_cast<char>(c);
    } else if (c == ' ') {
      name += "Space";
    } else if (c == '-') {
      name += "Minus";
    } else if (c == '+') {
      name += "Plus";
    } else if (c == '$') {
      name += "Dollar";
    } else if (c == '.') {
      name += "Dot";
    } else if (c == '\t') {
      name += "Tab";
    } else if (c == '\r') {
      name += "Cr";
    } else {
      name += 'x';
      name += kHex[c >> 4];
      name += kHex[c & 15];
    }
  }
  return name;
}

}  // namespace tolvane::testing
