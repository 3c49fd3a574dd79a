// Reading a text as a 32-bit signed integer, the way map headers and rule lines are read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// Reads text as a 32-bit signed integer: leading blanks (code 32 only) are skipped, then one
// optional "+" or "-", then decimal digits whose value fits 32 signed bits, or hexadecimal digits
// after "$", "x", "X", "0x" or "0X" (at most eight significant digits, taken as the 32-bit
// pattern). Nothing may follow the digits. Returns nothing for any other text.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// As TryStrToInt, but fails with EConvertError "''%s'' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// The quick road for the common case, plain decimal digits (no blank, sign or prefix): reads
// one to nine digits at text[pos], which always fit and read as TryStrToInt reads them, into
// value and moves pos past them. Returns false, and changes nothing, where text[pos] is no digit
// or more than nine digits follow.
inline bool ReadPlainDecimal(std::string_view text, std::size_t& pos, std::int32_t& value) {
  constexpr std::size_t kMostDigits = 9;
  std::size_t end = pos;
  std::int32_t read = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
    if (end - pos == kMostDigits) return false;
    read = read * 10 + (text[end] - '0');
    ++end;
  }
  if (end == pos) return false;
  pos = end;
  value = read;
  return true;
}

// The conversion failure's message for text.
std::string InvalidIntegerMessage(std::string_view text);

}  // namespace tolvane
