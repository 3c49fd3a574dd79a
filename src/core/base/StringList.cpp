// Name=value access on a list of text lines.
#include "base/StringList.h"

namespace tolvane {

namespace {

// Lowers only 'A' to 'Z'; every other byte, each byte of a multi-byte UTF-8 character included,
// passes unchanged, so "É" never matches "é".
char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

long TStringList::IndexOfName(std::string_view name) const {
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    const std::string& line = FLines[i];
    // Only the first "=" ends the name, so "a=b=c" is named "a"; a line without "=" never matches,
    // not even the empty name.
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos && SameTextAscii(std::string_view(line).substr(0, eq), name)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

std::string TStringList::Value(std::string_view name) const {
  const long index = IndexOfName(name);
  if (index < 0) return std::string();
  const std::string& line = FLines[static_cast<std::size_t>(index)];
  // find cannot fail here, since IndexOfName matched only a line holding "=".
  return line.substr(line.find('=') + 1);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
  std::string line;
  line.reserve(name.size() + 1 + value.size());
  line.append(name).append(1, '=').append(value);
  const long index = IndexOfName(name);
  // A later line with the same name is left as it is; only the first match is replaced, keeping
  // its position.
  if (index < 0) {
    FLines.push_back(std::move(line));
  } else {
    FLines[static_cast<std::size_t>(index)] = std::move(line);
  }
}

}  // namespace tolvane
