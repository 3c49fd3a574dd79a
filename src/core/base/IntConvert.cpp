// Text-to-integer conversion with decimal and hexadecimal forms.
#include "base/IntConvert.h"

#include "base/Exceptions.h"

namespace tolvane {

namespace {

// The value of one hexadecimal digit in either letter case, -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hex digits as a 32-bit pattern; at least one digit, at most eight significant ones.
std::optional<std::uint32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  int significant = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    // Leading zeros are not counted, so "$000000001" is accepted while "$100000000", nine
    // significant digits, fails.
    if (significant > 0 || d != 0) ++significant;
    if (significant > 8) return std::nullopt;
    // With at most eight significant digits the shifts never push a set bit out of 32 bits.
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  return value;
}

// Decimal digits as a magnitude up to 2^31; at least one digit.
std::optional<std::uint32_t> ParseDecimal(std::string_view digits, std::uint32_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after every digit while value is still 64-bit, so a long run of digits fails at the
    // first one past limit instead of wrapping; leading zeros keep value at 0.
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  std::string_view rest = text.substr(pos);
  std::size_t prefix = 0;
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    prefix = 1;
  } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    prefix = 2;
  }
  if (prefix > 0) {
    const std::optional<std::uint32_t> bits = ParseHex(rest.substr(prefix));
    if (!bits) return std::nullopt;
    // A minus before hex digits negates the 32-bit pattern modulo 2^32: "-$10" gives 0xFFFFFFF0,
    // read as -16.
    const std::uint32_t pattern = negative ? 0u - *bits : *bits;
    return static_cast<std::int32_t>(pattern);
  }
  // The negative limit is one higher, so "-2147483648" fits: 0u - 2147483648u is 2147483648u,
  // which converts to the int32 minimum.
  const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
  const std::optional<std::uint32_t> magnitude = ParseDecimal(rest, limit);
  if (!magnitude) return std::nullopt;
  if (negative) return static_cast<std::int32_t>(0u - *magnitude);
  return static_cast<std::int32_t>(*magnitude);
}

std::string InvalidIntegerMessage(std::string_view text) {
  std::string message = "''";
  message.append(text).append("'' is not a valid integer value");
  return message;
}

std::int32_t StrToInt(std::string_view text) {
  const std::optional<std::int32_t> value = TryStrToInt(text);
  // The message quotes the text as given, blanks and sign included.
  if (!value) throw EConvertError(InvalidIntegerMessage(text));
  return *value;
}

}  // namespace tolvane
