// The lines of a rule list in one shared block: each line's length in base 128, then its bytes.
#include "run/RuleList.h"

#include <iomanip>
#include <ostream>

namespace tolvane {

namespace {

// The usual length of a rule line with its length byte ("12345->54321" and one).
constexpr std::size_t kUsualLineBytes = 13;

// The high bit of a length byte: more bytes follow.
constexpr unsigned kMoreBit = 0x80;

}  // namespace

TRuleList::TRuleList(std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) push_back(line);
}

TRuleList::TRuleList(std::size_t count, std::string_view line) {
  for (std::size_t i = 0; i < count; ++i) push_back(line);
}

TRuleList::const_iterator TRuleList::begin() const {
  return const_iterator(Encoded().data());
}

TRuleList::const_iterator TRuleList::end() const {
  const std::string_view encoded = Encoded();
  return const_iterator(encoded.data() + encoded.size());
}

void TRuleList::push_back(std::string_view line) {
  if (FBlock && line.data() >= FBlock->data() && line.data() < FBlock->data() + FBlock->size()) {
    // A line of this very block would move with it when the block grows.
    const std::string copy(line);
    push_back(copy);
    return;
  }
  Own(line.size() + 1);
  AppendEncoded(*FBlock, line);
  FEnd = FBlock->size();
  ++FCount;
}

void TRuleList::clear() {
  FBlock.reset();
  FBegin = FEnd = FCount = 0;
}

void TRuleList::reserve(std::size_t lines) {
  Own(lines * kUsualLineBytes);
}

void TRuleList::AppendEncoded(std::string& block, std::string_view line) {
  char length[kMostLengthBytes];
  block.append(length, EncodeLength(length, line.size()));
  block.append(line);
}

std::size_t TRuleList::EncodeLength(char* out, std::size_t length) {
  std::size_t bytes = 0;
  for (; length >= kMoreBit; length >>= 7) {
    out[bytes++] = static_cast<char>((length & ~std::size_t{kMoreBit}) | kMoreBit);
  }
  out[bytes++] = static_cast<char>(length);
  return bytes;
}

TRuleList TRuleList::Share(std::shared_ptr<std::string> block, std::size_t begin, std::size_t end,
                           std::size_t count) {
  TRuleList list;
  if (count == 0) return list;
  list.FBlock = std::move(block);
  list.FBegin = begin;
  list.FEnd = end;
  list.FCount = count;
  return list;
}

std::string_view TRuleList::Encoded() const {
  if (!FBlock) return std::string_view();
  return std::string_view(*FBlock).substr(FBegin, FEnd - FBegin);
}

void TRuleList::Own(std::size_t extraBytes) {
  if (FBlock && FBlock.use_count() == 1 && FEnd == FBlock->size()) {
    FBlock->reserve(FEnd + extraBytes);
    return;
  }
  auto own = std::make_shared<std::string>();
  own->reserve(FEnd - FBegin + extraBytes);
  own->append(Encoded());
  FBlock = std::move(own);
  FBegin = 0;
  FEnd = FBlock->size();
}

void PrintTo(const TRuleList::TLine& line, std::ostream* out) {
  *out << std::quoted(line);
}

}  // namespace tolvane
