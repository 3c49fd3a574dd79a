// The catalogue's lookup over the table made from lines.tsv.
#include "dragonspeak/DsCatalogue.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tolvane {

namespace {

// One row as the build writes it.
struct TDsLineRow {
  std::uint16_t Category;
  std::uint16_t Number;
  const char* Kinds;
  const char* Care;
};

// The table is filled by the generated include. Its row order does not matter, because Lines sorts
// the rows.
constexpr TDsLineRow kRows[] = {
#include "DsCatalogueTable.inc"
};

std::optional<TLayerKind> LayerOfWord(std::string_view word) {
  for (const TLayerKind kind : kLayerKinds) {
    if (word == LayerWord(kind)) return kind;
  }
  return std::nullopt;
}

// Care is a word, optionally followed by ":" and a layer word; without a colon, substr takes the
// whole text. A word other than the four leaves Care as None, and an unknown layer word leaves
// CareLayer empty.
TDsLine LineOfRow(const TDsLineRow& row) {
  TDsLine line;
  line.Category = row.Category;
  line.Number = row.Number;
  line.Kinds = row.Kinds;
  const std::string_view care = row.Care;
  const std::size_t colon = care.find(':');
  const std::string_view what = care.substr(0, colon);
  if (what == "range") line.Care = TDsCare::Range;
  if (what == "threshold") line.Care = TDsCare::Threshold;
  if (what == "arithmetic") line.Care = TDsCare::Arithmetic;
  if (what == "copy") line.Care = TDsCare::Copy;
  if (colon != std::string_view::npos) line.CareLayer = LayerOfWord(care.substr(colon + 1));
  return line;
}

// The lines in the catalogue's order, which is that of category, then number.
const std::vector<TDsLine>& Lines() {
  // The vector is built once, at the first call, under the language's rule for static locals. The
  // sort by category, then number, is what lets FindDsLine search by halves.
  static const std::vector<TDsLine> lines = [] {
    std::vector<TDsLine> made;
    made.reserve(std::size(kRows));
    for (const TDsLineRow& row : kRows) made.push_back(LineOfRow(row));
    std::sort(made.begin(), made.end(), [](const TDsLine& a, const TDsLine& b) {
      return a.Category != b.Category ? a.Category < b.Category : a.Number < b.Number;
    });
    return made;
  }();
  return lines;
}

}  // namespace

const TDsLine* FindDsLine(std::uint32_t category, std::uint32_t number) {
  const std::vector<TDsLine>& lines = Lines();
  const auto found = std::lower_bound(
      lines.begin(), lines.end(), std::make_pair(category, number),
      [](const TDsLine& line, const std::pair<std::uint32_t, std::uint32_t>& key) {
        return line.Category != key.first ? line.Category < key.first : line.Number < key.second;
      });
  if (found == lines.end() || found->Category != category || found->Number != number)
    return nullptr;
  return &*found;
}

// The table's row count equals the size of Lines, and this call does not build the sorted copy.
std::size_t DsLineCount() {
  return std::size(kRows);
}

std::optional<TLayerKind> LayerOfDsKind(char kind) {
  switch (kind) {
    case 'F':
      return TLayerKind::Floors;
    case 'O':
      return TLayerKind::Objects;
    case 'W':
    // The shape and the texture of a wall both belong to the walls layer.
    case 'T':
      return TLayerKind::Walls;
    case 'R':
      return TLayerKind::Regions;
    case 'E':
      return TLayerKind::Effects;
    default:
      return std::nullopt;
  }
}

}  // namespace tolvane
