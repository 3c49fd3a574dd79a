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

// The conversion failure's message for text.
std::string InvalidIntegerMessage(std::string_view text);

}  // namespace tolvane
