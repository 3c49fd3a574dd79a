// The detailed log's lines, made from its compact entries when they are read or saved.
#include "run/DetailedLog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "base/FileIO.h"
#include "base/HugePages.h"

namespace tolvane {

namespace {

// A short text in a field of fixed size. Copying the whole field and stepping on by the text's
// length is one wide move where a copy of the length alone is a library call: a large detailed
// log holds millions of these texts.
constexpr std::size_t kFieldBytes = 16;
struct TFieldText {
  char Text[kFieldBytes];
  std::size_t Size;
};
constexpr TFieldText Field(std::string_view text) {
  TFieldText field{};
  for (std::size_t i = 0; i < text.size(); ++i) field.Text[i] = text[i];
  field.Size = text.size();
  return field;
}

// Prefix and separator of each entry kind, in the order of TEntryKind.
struct TEntryText {
  TFieldText Prefix;
  TFieldText Separator;
};
constexpr std::array<TEntryText, 6> kEntryTexts = {{
    {Field("Object: "), Field(" at ")},
    {Field("Floor: "), Field(" @ ")},
    {Field("Wall NW: "), Field(" @ ")},
    {Field("Wall NE: "), Field(" @ ")},
    {Field("Region: "), Field(" @ ")},
    {Field("Effect: "), Field(" @ ")},
}};

// The detailed log's first two lines: the title and an empty line.
constexpr std::size_t kHeaderLines = 2;
// Text gathered before it goes to the file in one write.
constexpr std::size_t kSaveBlock = 1 << 20;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kBlockBytes = std::size_t{2} << 20;

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Writes the whole field at out (kFieldBytes must fit) and returns the end of its text.
char* PutField(char* out, const TFieldText& field) {
  std::memcpy(out, field.Text, kFieldBytes);
  return out + field.Size;
}

char* PutNumber(char* out, std::int32_t value) {
  return std::to_chars(out, out + 12, value).ptr;
}

}  // namespace

void TDetailedLog::AddBlock() {
  static_assert(kBlockEntries * sizeof(TEntry) == kBlockBytes);
  TPageBlock block(kBlockBytes, kBlockBytes);
  // The first block takes small pages as it fills, so that a short log stays small; the blocks
  // of a long log are filled whole, and huge pages spare most of their page faults (a run with
  // both logs takes 0.33 s instead of 0.58 s; bench/README, "What each speed trick buys").
  if (!FBlocks.empty()) AdviseHugePages(block.As<void>(), kBlockBytes);
  FBlocks.push_back(std::move(block));
}

void TDetailedLog::Append(TEntryKind kind, std::uint16_t oldValue, std::int32_t newNumber,
                          std::int32_t x, std::int32_t y) {
  const std::size_t slot = FCount % kBlockEntries;
  if (slot == 0) AddBlock();
  FBlocks.back().As<TEntry>()[slot] = TEntry{newNumber, x, y, oldValue, kind};
  ++FCount;
}

std::size_t TDetailedLog::Count() const {
  return kHeaderLines + FCount;
}

std::string TDetailedLog::Line(std::size_t index) const {
  if (index == 0) return kDetailedLogTitle;
  if (index < kHeaderLines) return std::string();
  if (index >= Count()) throw std::out_of_range("TDetailedLog::Line");
  char text[kMaxEntryText];
  return std::string(text, FormatEntry(text, Entry(index - kHeaderLines)));
}

std::vector<std::string> TDetailedLog::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(Count());
  for (std::size_t i = 0; i < Count(); ++i) lines.push_back(Line(i));
  return lines;
}

void TDetailedLog::SaveToFile(const std::string& fileName) const {
  TAtomicFileWriter file(fileName);
  // Room for a block of kSaveBlock and one more line, or for the whole text of a shorter log.
  const std::size_t lineRoom = kMaxEntryText + kLineEnd.size();
  const std::size_t titleRoom = std::string_view(kDetailedLogTitle).size() + 2 * kLineEnd.size();
  const std::size_t textRoom = titleRoom + FCount * lineRoom;
  std::string block(std::min(kSaveBlock, textRoom) + lineRoom, '\0');
  char* const start = block.data();
  char* out = Put(Put(Put(start, kDetailedLogTitle), kLineEnd), kLineEnd);
  // The changes of one cell share its place: its text is made once and copied.
  TPlace place;
  for (std::size_t i = 0; i < FCount; ++i) {
    const TEntry& entry = Entry(i);
    if (i == 0 || entry.X != place.X || entry.Y != place.Y) place = TPlace(entry);
    out = Put(place.PutTo(FormatChange(out, entry)), kLineEnd);
    if (static_cast<std::size_t>(out - start) >= kSaveBlock) {
      file.Write(start, static_cast<std::size_t>(out - start));
      out = start;
    }
  }
  file.Write(start, static_cast<std::size_t>(out - start));
  file.Commit();
}

char* TDetailedLog::FormatEntry(char* out, const TEntry& entry) {
  return TPlace(entry).PutTo(FormatChange(out, entry));
}

char* TDetailedLog::FormatChange(char* out, const TEntry& entry) {
  const TEntryText& text = kEntryTexts[static_cast<std::size_t>(entry.Kind)];
  out = PutField(out, text.Prefix);
  out = PutNumber(out, entry.OldValue);
  out = Put(out, "->");
  out = PutNumber(out, entry.NewNumber);
  return PutField(out, text.Separator);
}

char* TDetailedLog::TPlace::PutTo(char* out) const {
  std::memcpy(out, FText, sizeof FText);
  return out + FSize;
}

TDetailedLog::TPlace::TPlace(const TEntry& entry) : X(entry.X), Y(entry.Y) {
  char* end = PutNumber(FText, X);
  *end++ = ',';
  FSize = static_cast<std::size_t>(PutNumber(end, Y) - FText);
}

}  // namespace tolvane
