// One rule list: the lines the user keeps for one layer, kept compactly so that a list of every
// rule a layer can hold (65,536 lines) costs little more than its text and is copied for free.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// One rule list: its lines from the top, normally rule lines such as "12->40", but any text a
// settings file brought in (a line may hold any bytes, none is changed).
//
// The lines lie back to back in one block of text, each behind its length (one byte for a line
// shorter than 128 bytes): a list of many short lines costs about one byte beside its text, not
// a string each. Copies share the block, and so do the lists that one settings file fills; a
// list that changes while its block is shared first takes its own lines into a block of its own.
// Lists are not shared between threads.
class TRuleList {
 public:
  // One line as iteration gives it: a view of the list's text, valid while the list lives and is
  // not changed. It converts to std::string for code that keeps or passes a line as a string.
  class TLine : public std::string_view {
   public:
    constexpr TLine(std::string_view text) : std::string_view(text) {}
    operator std::string() const { return std::string(data(), size()); }
  };

  // Walks the lines from the top. Dereferencing gives a TLine by value.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TLine;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TLine;

    const_iterator() = default;
    TLine operator*() const {
      const char* text = FAt;
      const std::size_t length = ReadLength(text);
      return TLine(std::string_view(text, length));
    }
    const_iterator& operator++() {
      const std::size_t length = ReadLength(FAt);
      FAt += length;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return FAt == other.FAt; }
    bool operator!=(const const_iterator& other) const { return FAt != other.FAt; }

   private:
    friend class TRuleList;
    explicit const_iterator(const char* at) : FAt(at) {}
    const char* FAt = nullptr;  // the length of the line
  };
  using iterator = const_iterator;
  using value_type = TLine;
  using size_type = std::size_t;

  // A line's length is kept in 7 bits a byte, the lowest first; every byte but the last has its
  // high bit set. Reads the length at at and moves at to the first byte of the line.
  static std::size_t ReadLength(const char*& at) {
    std::size_t length = 0;
    for (unsigned shift = 0;; shift += 7) {
      const auto byte = static_cast<unsigned char>(*at++);
      length |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return length;
    }
  }

  TRuleList() = default;
  TRuleList(std::initializer_list<std::string_view> lines);
  // count copies of line.
  TRuleList(std::size_t count, std::string_view line);
  // The lines of a range of strings, in order.
  template <class TIterator>
  TRuleList(TIterator first, TIterator last) {
    for (; first != last; ++first) push_back(*first);
  }
  // The lines of a vector of strings: a list converts from one, as where lists were vectors.
  TRuleList(const std::vector<std::string>& lines) : TRuleList(lines.begin(), lines.end()) {}

  std::size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  const_iterator begin() const;
  const_iterator end() const;

  void push_back(std::string_view line);
  void clear();
  // Makes room for lines more lines of a rule line's usual length; a hint only.
  void reserve(std::size_t lines);

  bool operator==(const TRuleList& other) const { return Encoded() == other.Encoded(); }
  bool operator!=(const TRuleList& other) const { return !(*this == other); }

  // For a reader that fills several lists from one text without copying it: AppendEncoded
  // puts each line once at the end of block; Share then makes the list of the count lines that
  // lie between the block's sizes begin and end (both taken between two appends).
  // ReadLength reads a line's length back. A line takes at most kMostLengthBytes beside its own.
  static void AppendEncoded(std::string& block, std::string_view line);
  static constexpr std::size_t kMostLengthBytes = 10;
  static TRuleList Share(std::shared_ptr<std::string> block, std::size_t begin, std::size_t end,
                         std::size_t count);

 private:
  // A line is EncodeLength's bytes for its length (kMostLengthBytes at most, written at out;
  // returns how many), then the line's own bytes.
  static std::size_t EncodeLength(char* out, std::size_t length);
  // The list's lines as they lie in the block: equal lists have equal bytes.
  std::string_view Encoded() const;
  // Makes the block the list's own and its lines the block's end, so that lines can be added.
  void Own(std::size_t extraBytes);

  std::shared_ptr<std::string> FBlock;
  std::size_t FBegin = 0;  // the list's lines: bytes [FBegin, FEnd) of the block
  std::size_t FEnd = 0;
  std::size_t FCount = 0;
};

// A line printed as the text it is, for test failures (GoogleTest finds it by its name).
void PrintTo(const TRuleList::TLine& line, std::ostream* out);

}  // namespace tolvane
