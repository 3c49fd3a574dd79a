// The inventory of maps as text: a report to read and a CSV table for other programs.
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "run/RuleLists.h"
#include "workbench/FirstRules.h"
#include "workbench/MapInventory.h"

namespace tolvane {

// The rule lists an inventory names the covering rule from: for each layer, the first rule the
// run would apply to each number. Holds views of lists, which must outlive it.
class TInventoryRules {
 public:
  explicit TInventoryRules(const TRuleLists& lists);
  const TFirstRules& operator[](TLayerKind kind) const {
    return FRules[static_cast<std::size_t>(kind)];
  }

 private:
  std::vector<TFirstRules> FRules;
};

// The CSV table's first line: "map,layer,number,places,rule".
inline constexpr const char* kInventoryCsvHeader = "map,layer,number,places,rule";

// The CSV lines of one map, named mapName as given: one line per layer and number that occurs,
// layers objects, floors, walls, regions, effects, numbers ascending; rule is the covering rule's
// line, or empty (always empty without rules). A field that holds a comma, a double quote or a
// line break is quoted, its double quotes doubled.
// Where partDone is given, it is called on lines after each layer: it may take them over, and
// lines is cleared after it, so that no more than a layer's lines are held at a time.
using TPartDone = std::function<void(std::vector<std::string>& lines)>;
void AppendInventoryCsv(const std::string& mapName, const TMapInventory& inventory,
                        const TInventoryRules* rules, std::vector<std::string>& lines,
                        const TPartDone& partDone = nullptr);

// The report of one map: a title naming it and its size, then for each layer its numbers as
// "number=places", each followed by the covering rule where rules are given ("12=20 by 12->40",
// "7=3 no rule"), and with rules the numbers no rule covers, by layer.
// partDone as for AppendInventoryCsv.
void AppendInventoryReport(const std::string& mapName, const TMapInventory& inventory,
                           const TInventoryRules* rules, std::vector<std::string>& lines,
                           const TPartDone& partDone = nullptr);

// What the inventory of several maps gives, map by map, in the order of the maps.
class IInventorySink {
 public:
  virtual ~IInventorySink() = default;
  // The lines of the next part of the inventory (the sink may take them over).
  virtual void TakeLines(std::vector<std::string>& lines) = 0;
  // A map that cannot be read: the failure that loading it would raise.
  virtual void MapFailed(const std::string& map, const std::exception& failure) = 0;
};

enum class TInventoryFormat { Report, Csv };

// The inventory of each map in turn, as a report or as CSV (the header line first), with the
// covering rules of lists where lists is given. A map that cannot be read goes to the sink's
// MapFailed and the others are still listed. One map is held at a time, so memory does not grow
// with the maps' sizes or number. Returns whether every map was read.
bool InventoryOfMaps(const std::vector<std::string>& maps, const TRuleLists* lists,
                     TInventoryFormat format, IInventorySink& sink);

// A CSV field as it is written: quoted where it must be.
std::string CsvField(const std::string& text);

}  // namespace tolvane
