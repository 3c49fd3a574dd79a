// The detailed log's lines, made from its compact entries when they are read or saved.
#include "run/DetailedLog.h"

#include <array>
#include <charconv>
#include <string_view>

#include "base/FileIO.h"

namespace tolvane {

namespace {

// Prefix and separator of each entry kind, in the order of TEntryKind.
struct TEntryText {
  std::string_view Prefix;
  std::string_view Separator;
};
constexpr std::array<TEntryText, 6> kEntryTexts = {{
    {"Object: ", " at "},
    {"Floor: ", " @ "},
    {"Wall NW: ", " @ "},
    {"Wall NE: ", " @ "},
    {"Region: ", " @ "},
    {"Effect: ", " @ "},
}};

// The detailed log's first two lines: the title and an empty line.
constexpr std::size_t kHeaderLines = 2;
// Text gathered before it goes to the file in one block.
constexpr std::size_t kSaveBlock = 1 << 20;
constexpr std::string_view kLineEnd = "\r\n";

void AppendNumber(std::string& out, std::int64_t value) {
  char digits[24];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

}  // namespace

void TDetailedLog::Append(TEntryKind kind, std::uint16_t oldValue, std::int32_t newNumber,
                          std::int32_t x, std::int32_t y) {
  FEntries.push_back(TEntry{newNumber, x, y, oldValue, kind});
}

std::size_t TDetailedLog::Count() const {
  return kHeaderLines + FEntries.size();
}

std::string TDetailedLog::Line(std::size_t index) const {
  if (index == 0) return kDetailedLogTitle;
  if (index < kHeaderLines) return std::string();
  std::string line;
  AppendEntryText(line, FEntries.at(index - kHeaderLines));
  return line;
}

std::vector<std::string> TDetailedLog::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(Count());
  for (std::size_t i = 0; i < Count(); ++i) lines.push_back(Line(i));
  return lines;
}

void TDetailedLog::SaveToFile(const std::string& fileName) const {
  TAtomicFileWriter file(fileName);
  std::string block;
  block.reserve(kSaveBlock + 64);
  block.append(kDetailedLogTitle).append(kLineEnd).append(kLineEnd);
  for (const TEntry& entry : FEntries) {
    AppendEntryText(block, entry);
    block.append(kLineEnd);
    if (block.size() >= kSaveBlock) {
      file.Write(block);
      block.clear();
    }
  }
  file.Write(block);
  file.Commit();
}

void TDetailedLog::AppendEntryText(std::string& out, const TEntry& entry) {
  const TEntryText& text = kEntryTexts[static_cast<std::size_t>(entry.Kind)];
  out.append(text.Prefix);
  AppendNumber(out, entry.OldValue);
  out.append("->");
  AppendNumber(out, entry.NewNumber);
  out.append(text.Separator);
  AppendNumber(out, entry.X);
  out.push_back(',');
  AppendNumber(out, entry.Y);
}

}  // namespace tolvane
