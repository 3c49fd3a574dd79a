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
  struct TSpelling {
    std::string_view Text;
    const char* Name;
  };
  static const TSpelling kSpellings[] = {{"->", "Arrow"}, {" ", "Space"},  {"-", "Minus"},
                                         {"+", "Plus"},   {"$", "Dollar"}, {".", "Dot"},
                                         {"\t", "Tab"},   {"\r", "Cr"}};
  static const char kHex[] = "0123456789ABCDEF";
  if (text.empty()) return "Empty";
  std::string name;
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text.front());
    const TSpelling* spelt = nullptr;
    for (const TSpelling& spelling : kSpellings) {
      if (text.substr(0, spelling.Text.size()) == spelling.Text) {
        spelt = &spelling;
        break;
      }
    }
    if (spelt != nullptr) {
      name += spelt->Name;
      text.remove_prefix(spelt->Text.size());
      continue;
    }
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      name += static_cast<char>(c);
    } else {
      name += 'x';
      name += kHex[c >> 4];
      name += kHex[c & 15];
    }
    text.remove_prefix(1);
  }
  return name;
}

}  // namespace tolvane::testing
