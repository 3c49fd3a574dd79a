// The per-cell pass of a run: every cell of a map through the five rule tables.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "map/FurcUtils2.h"
#include "run/DetailedLog.h"
#include "run/RenumberRules.h"
#include "run/RuleLookup.h"

namespace tolvane {

// The count lines of the five layers, in rule order (objects first).
using TLayerCountLines = std::array<std::vector<std::string>, kLayerCount>;

// Renumbers a map by the rule tables: for x = 0, 2, 4, ... below Width and y from 0, each cell
// in the layer order objects, floors, wall NW half, wall NE half, regions, effects. The first rule
// of a layer's table whose OldNumber equals the value read is applied: the low 16 bits (8 for a
// wall half) of its NewNumber are written, the change is counted and, where a detailed log is
// given, logged with the value read and the whole NewNumber. Rules do not chain: each value is
// read once before it is looked up.
class TRenumberPass {
 public:
  explicit TRenumberPass(const TRuleTables& tables);
  // The pass of the rule lists themselves, read as BuildRuleTables reads them (the first line
  // that does not convert, in rule order, fails with EConvertError) without tables in between.
  explicit TRenumberPass(const TRuleLists& lists);

  // Runs the pass over map, appending one line per change to log unless log is null.
  void Run(TFurcMapReader& map, TDetailedLog* log);
  // Whether a pass over pieces counts its changes: a run whose summary nobody reads need not.
  enum class TCounting { Counted, Uncounted };
  // The pass without a log over a map that goes through in pieces (see RenumberMapStream):
  // renumbers, and counts where asked, the whole cells of a piece of one layer's file bytes, as
  // ChangeWordCells and ChangeWallCells lay them out (rows: the map's Height). Each layer's
  // pieces must come in file order; then the bytes and counts are those of Run without a log.
  void RenumberPiece(TLayerKind kind, std::uint8_t* bytes, std::size_t size, std::size_t rows,
                     TCounting counting);

  // The count lines of every layer, as the summary takes them.
  TLayerCountLines CountLines() const;
  // The count lines of one layer (0 = objects, in rule order) appended to lines, and the number
  // of count lines of all layers together.
  void AppendCountLines(std::size_t layer, std::vector<std::string>& lines) const;
  std::size_t CountLineCount() const;
  // Whether the pass so far changed any value of the map (a rule such as 5->5, or a wall rule
  // whose new number's low byte is its old number, matches without changing).
  bool ChangedAnyValue() const;

 private:
  // Builds the lookups of the five layers from rules[kind], tables or lists.
  template <class TRules>
  void BuildLookups(const TRules& rules);
  template <std::size_t... kLayers>
  void RunByCell(TFurcMapReader& map, std::index_sequence<kLayers...>);
  template <class TStep>
  static void ForEachCell(const TFurcMapReader& map, TStep step);
  // Gives every cell of a piece of kind's layer change(value) in place of its value.
  template <class TChange>
  static void ChangePiece(TLayerKind kind, std::uint8_t* bytes, std::size_t size, std::size_t rows,
                          TChange change);

  TRuleLookup& Lookup(TLayerKind kind) { return FLookups[static_cast<std::size_t>(kind)]; }
  // Renumbers, counts and logs (where there is a log) the cell at (x, y) in one layer.
  template <TLayerKind kKind>
  void RenumberAndLog(TFurcMapReader& map, std::int32_t x, std::int32_t y);
  void RenumberAndLogWall(TFurcMapReader& map, std::int32_t x, std::int32_t y);
  // Looks up one wall half (the byte at bit shift of wall, as read) and, on a match, writes
  // its new byte into wall and wall back into the map.
  void RenumberWallHalf(TDetailedLog::TEntryKind entry, int shift, std::uint8_t half,
                        std::uint16_t& wall, TFurcMapReader& map, std::int32_t x, std::int32_t y);
  // Counts a change of oldValue to newNumber at (x, y), and logs it where there is a log.
  void Record(TRuleLookup& lookup, TDetailedLog::TEntryKind entry, std::uint16_t oldValue,
              std::int32_t newNumber, std::int32_t x, std::int32_t y);

  // The tables of all lookups in one block: a run on a small map asks the system for memory
  // once, not once per layer.
  TPageBlock FTables;
  // One lookup per layer, in rule order.
  std::vector<TRuleLookup> FLookups;
  // The detailed log of the running pass, if any.
  TDetailedLog* FLog = nullptr;
};

}  // namespace tolvane
