// An ordered list of text lines with name=value access, as header keys and run counts use it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// An ordered list of text lines. A line's name is the text before its first "=", its value the
// text after it; a line without "=" has no name. Names are compared without regard to ASCII
// letter case, and the first matching line wins.
class TStringList {
 public:
  TStringList() = default;
  explicit TStringList(std::vector<std::string> lines) : FLines(std::move(lines)) {}

  std::size_t Count() const { return FLines.size(); }
  const std::string& operator[](std::size_t index) const { return FLines[index]; }
  std::string& operator[](std::size_t index) { return FLines[index]; }
  void Add(std::string line) { FLines.push_back(std::move(line)); }
  void Clear() { FLines.clear(); }
  const std::vector<std::string>& Lines() const { return FLines; }
  std::vector<std::string>& Lines() { return FLines; }

  // Index of the first line whose name matches, or -1.
  long IndexOfName(std::string_view name) const;
  // The value of the first line whose name matches; empty when no line names it.
  std::string Value(std::string_view name) const;
  // Replaces the first matching line by name=value in place, or appends that line.
  void SetValue(std::string_view name, std::string_view value);

 private:
  std::vector<std::string> FLines;
};

// Whether two texts are equal when ASCII letters are compared without regard to case.
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace tolvane
