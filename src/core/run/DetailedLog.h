// The detailed log of a run: its two first lines and one line per changed cell or wall half,
// kept compactly (a few bytes per change) and turned into text only when read or saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/PageBlock.h"

namespace tolvane {

inline constexpr const char* kDetailedLogTitle = "==Furcadia Tolvane Detailed Log==";

// The detailed log. Line 0 is kDetailedLogTitle, line 1 is empty, then one line per change.
class TDetailedLog {
 public:
  // What changed, which picks the line's prefix and separator.
  enum class TEntryKind : std::uint8_t { Object, Floor, WallNW, WallNE, Region, Effect };

  // Appends the line for a change at map coordinate (x, y): prefix, oldValue, "->", newNumber,
  // separator, x, ",", y; for example "Object: 12->40 at 6,3" or "Floor: 12->40 @ 6,3".
  void Append(TEntryKind kind, std::uint16_t oldValue, std::int32_t newNumber, std::int32_t x,
              std::int32_t y);

  // Number of lines, the two first included.
  std::size_t Count() const;
  std::string Line(std::size_t index) const;
  std::vector<std::string> Lines() const;

  // Writes every line followed by CR LF, replacing the named file atomically. Fails with
  // EFCreateError or EWriteError; an existing file is then left as it was.
  void SaveToFile(const std::string& fileName) const;

 private:
  struct TEntry {
    std::int32_t NewNumber;
    std::int32_t X;
    std::int32_t Y;
    std::uint16_t OldValue;
    TEntryKind Kind;
  };
  // Entries are kept in blocks of kBlockEntries that never move, so that a log of millions of
  // changes grows without copying and with few page faults.
  static constexpr std::size_t kBlockEntries = (std::size_t{2} << 20) / sizeof(TEntry);
  const TEntry& Entry(std::size_t index) const {
    return FBlocks[index / kBlockEntries].As<TEntry>()[index % kBlockEntries];
  }
  void AddBlock();
  // The place of an entry as text: "x,y".
  class TPlace {
   public:
    TPlace() = default;
    explicit TPlace(const TEntry& entry);
    // Writes the text at out, which must have room for the whole field (24 characters), and
    // returns its end.
    char* PutTo(char* out) const;
    std::int32_t X = 0;
    std::int32_t Y = 0;

   private:
    char FText[24] = {};
    std::size_t FSize = 0;
  };
  // Writes the text of entry (without a line end) at out, which must have room for
  // kMaxEntryText characters; returns the end. At most 9 + 5 + 2 + 11 + 4 + 11 + 1 + 11 = 54;
  // texts are copied in whole fixed-size fields, which reach at most 31 + 24 = 55.
  static char* FormatEntry(char* out, const TEntry& entry);
  static constexpr std::size_t kMaxEntryText = 64;
  // The text before the place: prefix, old value, "->", new number, separator.
  static char* FormatChange(char* out, const TEntry& entry);

  std::vector<TPageBlock> FBlocks;
  std::size_t FCount = 0;
};

}  // namespace tolvane
