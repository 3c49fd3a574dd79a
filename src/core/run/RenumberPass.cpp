// The per-cell pass: table lookups in the order of the cells and layers.
#include "run/RenumberPass.h"

namespace tolvane {

using TEntryKind = TDetailedLog::TEntryKind;

namespace {

// The detailed log's entry kind of each 16-bit layer.
constexpr TEntryKind EntryOf(TLayerKind kind) {
  // Walls never reach this function: RenumberWallHalf passes WallNW or WallNE itself. The default
  // case therefore serves only effects.
  switch (kind) {
    case TLayerKind::Objects:
      return TEntryKind::Object;
    case TLayerKind::Floors:
      return TEntryKind::Floor;
    case TLayerKind::Regions:
      return TEntryKind::Region;
    default:
      return TEntryKind::Effect;
  }
}

// The layers of a cell in pass order, as a pack for the templates of the pass.
constexpr auto kPassOrder = std::make_index_sequence<kLayerCount>();

}  // namespace

TRenumberPass::TRenumberPass(const TRuleTables& tables) {
  BuildLookups(tables);
}

TRenumberPass::TRenumberPass(const TRuleLists& lists) {
  BuildLookups(lists);
}

template <class TRules>
void TRenumberPass::BuildLookups(const TRules& rules) {
  // Sums the table words of every layer, allocates one block, and gives each lookup the next
  // consecutive slice of it. The lookups point into FTables, which is declared before FLookups and
  // so is destroyed after them.
  std::size_t words = 0;
  for (TLayerKind kind : kLayerKinds) words += TRuleLookup::TableWords(LayerValueCount(kind));
  FTables = TPageBlock(words * sizeof(std::uint32_t));
  std::uint32_t* table = FTables.As<std::uint32_t>();
  FLookups.reserve(kLayerCount);
  for (TLayerKind kind : kLayerKinds) {
    FLookups.emplace_back(rules[kind], LayerValueCount(kind), table);
    table += TRuleLookup::TableWords(LayerValueCount(kind));
  }
}

// The log is held only while the pass runs. Afterwards FLog is set back to null, so no pointer to
// the caller's log stays in the object.
void TRenumberPass::Run(TFurcMapReader& map, TDetailedLog* log) {
  FLog = log;
  RunByCell(map, kPassOrder);
  FLog = nullptr;
}

void TRenumberPass::RenumberPiece(TLayerKind kind, std::uint8_t* bytes, std::size_t size,
                                  std::size_t rows, TCounting counting) {
  TRuleLookup& lookup = Lookup(kind);
  // The counted or uncounted change is chosen once per piece, not once per cell.
  if (counting == TCounting::Counted) {
    ChangePiece(kind, bytes, size, rows, lookup.Applier());
  } else {
    ChangePiece(kind, bytes, size, rows, lookup.Mapper());
  }
}

template <class TChange>
void TRenumberPass::ChangePiece(TLayerKind kind, std::uint8_t* bytes, std::size_t size,
                                std::size_t rows, TChange change) {
  if (kind == TLayerKind::Walls) {
    ChangeWallCells(bytes, size, rows, change);
  } else {
    ChangeWordCells(bytes, size, change);
  }
}

// Every layer of a cell before the next cell: the order of the detailed lines.
template <std::size_t... kLayers>
void TRenumberPass::RunByCell(TFurcMapReader& map, std::index_sequence<kLayers...>) {
  // The comma fold calls each layer in index order for every cell, so a cell's lines come objects,
  // floors, walls, regions, effects before the next cell's lines.
  ForEachCell(map, [&](std::int32_t x, std::int32_t y) {
    (RenumberAndLog<kLayerKinds[kLayers]>(map, x, y), ...);
  });
}

template <class TStep>
void TRenumberPass::ForEachCell(const TFurcMapReader& map, TStep step) {
  // A map without rows has no cells, however wide its header says it is: not a billion empty
  // columns to step through.
  if (map.Height() <= 0) return;
  // There is one cell per two map columns, walked column by column. For example, Width 4 and
  // Height 2 visit (0,0), (0,1), (2,0), (2,1).
  for (std::int32_t x = 0; x < map.Width(); x += 2) {
    for (std::int32_t y = 0; y < map.Height(); ++y) step(x, y);
  }
}

TLayerCountLines TRenumberPass::CountLines() const {
  TLayerCountLines lines;
  for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
    lines[layer] = FLookups[layer].CountLines();
  }
  return lines;
}

void TRenumberPass::AppendCountLines(std::size_t layer, std::vector<std::string>& lines) const {
  FLookups[layer].AppendCountLines(lines);
}

std::size_t TRenumberPass::CountLineCount() const {
  std::size_t count = 0;
  for (const TRuleLookup& lookup : FLookups) count += lookup.CountLineCount();
  return count;
}

bool TRenumberPass::ChangedAnyValue() const {
  for (const TLayerKind kind : kLayerKinds) {
    // A wall half keeps only the low byte of its new number, so 44->300 writes 44 again and counts
    // as no change. Words keep 16 bits.
    const std::uint32_t mask = kind == TLayerKind::Walls ? 0xFF : 0xFFFF;
    if (FLookups[static_cast<std::size_t>(kind)].ChangedAnyValue(mask)) return true;
  }
  return false;
}

template <TLayerKind kKind>
void TRenumberPass::RenumberAndLog(TFurcMapReader& map, std::int32_t x, std::int32_t y) {
  if constexpr (kKind == TLayerKind::Walls) {
    RenumberAndLogWall(map, x, y);
  } else {
    TRuleLookup& lookup = Lookup(kKind);
    const std::uint16_t value = map.Get<kKind>(x, y);
    // The value is read once and looked up once, so a new number is never looked up again in the
    // same pass.
    const std::optional<std::int32_t> newNumber = lookup.Find(value);
    if (!newNumber) return;
    // Only the low 16 bits are written, but Record gets the whole new number for the log.
    map.Set<kKind>(x, y, static_cast<std::uint16_t>(*newNumber));
    Record(lookup, EntryOf(kKind), value, *newNumber, x, y);
  }
}

void TRenumberPass::RenumberAndLogWall(TFurcMapReader& map, std::int32_t x, std::int32_t y) {
  // Both halves are looked up by the value read, so the NW change never feeds the NE lookup.
  const std::uint16_t read = map.GetWall(x, y);
  std::uint16_t wall = read;
  // NW is the low byte (shift 0) and NE the high byte (shift 8). Passing wall through both calls
  // keeps NW's new byte when NE writes the cell.
  RenumberWallHalf(TEntryKind::WallNW, 0, static_cast<std::uint8_t>(read & 0xFF), wall, map, x, y);
  RenumberWallHalf(TEntryKind::WallNE, 8, static_cast<std::uint8_t>(read >> 8), wall, map, x, y);
}

void TRenumberPass::RenumberWallHalf(TEntryKind entry, int shift, std::uint8_t half,
                                     std::uint16_t& wall, TFurcMapReader& map, std::int32_t x,
                                     std::int32_t y) {
  TRuleLookup& lookup = Lookup(TLayerKind::Walls);
  const std::optional<std::int32_t> newNumber = lookup.Find(half);
  if (!newNumber) return;
  // For example, with wall 0x0505 and the rule 5->300: NW gives (0x0505 & ~0xFF) | 44 = 0x052C. NE
  // then gives (0x052C & ~0xFF00) | (44 << 8) = 0x2C2C, which is 44 + 256 x 44.
  const unsigned keep = ~(0xFFu << shift);
  wall = static_cast<std::uint16_t>((wall & keep) | ((*newNumber & 0xFFu) << shift));
  map.SetWall(x, y, wall);
  Record(lookup, entry, half, *newNumber, x, y);
}

void TRenumberPass::Record(TRuleLookup& lookup, TEntryKind entry, std::uint16_t oldValue,
                           std::int32_t newNumber, std::int32_t x, std::int32_t y) {
  // The count is kept under the old value read, while the log gets the whole new number.
  lookup.Count(oldValue);
  if (FLog != nullptr) FLog->Append(entry, oldValue, newNumber, x, y);
}

}  // namespace tolvane
