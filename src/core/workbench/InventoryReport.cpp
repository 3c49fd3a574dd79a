// Writing inventories as a report and as CSV lines.
#include "workbench/InventoryReport.h"

#include "map/LayerKind.h"

namespace tolvane {

namespace {

// This marker follows a number that no rule covers.
constexpr const char* kNoRule = "no rule";

// The covering rule's line for value, or empty.
std::string_view CoveringRule(const TFirstRules& rules, std::uint32_t value) {
  // kNone maps to an empty view, which CSV writes as an empty field.
  const std::size_t line = rules.LineOf(value);
  return line == TFirstRules::kNone ? std::string_view() : rules.Lines()[line];
}

// Hands the lines of a part over where a partDone is given.
void EndPart(std::vector<std::string>& lines, const TPartDone& partDone) {
  // Without partDone, lines keep growing for the caller. With it, each part is handed over and the
  // vector emptied, so memory holds one part at a time.
  if (!partDone) return;
  partDone(lines);
  lines.clear();
}

}  // namespace

// One TFirstRules is built per layer, in kLayerKinds order, each sized to that layer's value
// count.
TInventoryRules::TInventoryRules(const TRuleLists& lists) {
  FRules.reserve(kLayerCount);
  for (const TLayerKind kind : kLayerKinds)
    FRules.emplace_back(LineViews(lists[kind]), LayerValueCount(kind));
}

// A field is quoted only when it holds a comma, a quote, CR or LF, and each inner quote is
// doubled: a"b,c becomes "a""b,c".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

// Each line is map,layer,value,count, followed by the covering rule, or by nothing when rules is
// null. The trailing comma is always written, so every line has the same number of fields. Numbers
// found zero times are left out.
void AppendInventoryCsv(const std::string& mapName, const TMapInventory& inventory,
                        const TInventoryRules* rules, std::vector<std::string>& lines,
                        const TPartDone& partDone) {
  const std::string map = CsvField(mapName) + ",";
  for (const TLayerKind kind : kLayerKinds) {
    const std::string layer = map + LayerWord(kind) + ",";
    const std::vector<std::uint64_t>& places = inventory.Places(kind);
    for (std::uint32_t value = 0; value < places.size(); ++value) {
      if (places[value] == 0) continue;
      std::string line = layer + std::to_string(value) + "," + std::to_string(places[value]) + ",";
      if (rules != nullptr) line += CsvField(std::string(CoveringRule((*rules)[kind], value)));
      lines.push_back(std::move(line));
    }
    // Each layer is a separate part, so a map's CSV goes to partDone in one piece per layer.
    EndPart(lines, partDone);
  }
}

// A header and the map size come first. Each layer then gets a titled section of "value=count"
// lines: with rules, a covered value such as 12 found 3 times reads "12=3 by " followed by its
// rule line, and an uncovered one reads "12=3 no rule". A closing section lists the uncovered
// numbers per layer.
void AppendInventoryReport(const std::string& mapName, const TMapInventory& inventory,
                           const TInventoryRules* rules, std::vector<std::string>& lines,
                           const TPartDone& partDone) {
  lines.push_back("==Map Inventory: " + mapName + "==");
  lines.push_back("Size: " + std::to_string(inventory.CellColumns()) + " x " +
                  std::to_string(inventory.Rows()));
  lines.emplace_back();
  // Uncovered numbers are collected per layer, indexed by the layer kind's position.
  std::array<std::string, kLayerCount> uncovered;
  for (const TLayerKind kind : kLayerKinds) {
    lines.push_back(std::string("==") + LayerTitle(kind) + "==");
    const std::vector<std::uint64_t>& places = inventory.Places(kind);
    for (std::uint32_t value = 0; value < places.size(); ++value) {
      if (places[value] == 0) continue;
      std::string line = std::to_string(value) + "=" + std::to_string(places[value]);
      if (rules != nullptr) {
        if ((*rules)[kind].LineOf(value) == TFirstRules::kNone) {
          line += std::string(" ") + kNoRule;
          std::string& list = uncovered[static_cast<std::size_t>(kind)];
          // Numbers are joined with ", ", giving for example "4, 9", in ascending order because
          // values are visited from 0 up.
          list += (list.empty() ? "" : ", ") + std::to_string(value);
        } else {
          line += " by ";
          line += CoveringRule((*rules)[kind], value);
        }
      }
      lines.push_back(std::move(line));
    }
    lines.emplace_back();
    EndPart(lines, partDone);
  }
  // Without rules there is no coverage to report, so the closing section is left out.
  if (rules == nullptr) return;
  lines.push_back("==Not Covered by a Rule==");
  for (const TLayerKind kind : kLayerKinds) {
    const std::string& list = uncovered[static_cast<std::size_t>(kind)];
    // Layers where every number is covered get no line of their own.
    if (!list.empty()) lines.push_back(std::string(LayerTitle(kind)) + ": " + list);
  }
  lines.emplace_back();
}

// The rules are built once and shared by every map. In CSV the header goes to the sink once,
// before any map. The function returns false when at least one map could not be read.
bool InventoryOfMaps(const std::vector<std::string>& maps, const TRuleLists* lists,
                     TInventoryFormat format, IInventorySink& sink) {
  const std::unique_ptr<TInventoryRules> rules =
      lists != nullptr ? std::make_unique<TInventoryRules>(*lists) : nullptr;
  std::vector<std::string> lines;
  if (format == TInventoryFormat::Csv) {
    lines.push_back(kInventoryCsvHeader);
    sink.TakeLines(lines);
  }
  bool allRead = true;
  for (const std::string& map : maps) {
    // A map's failure is its own: the sink tells it, and the other maps are still listed.
    std::unique_ptr<TMapInventory> inventory;
    try {
      inventory = std::make_unique<TMapInventory>(TMapInventory::OfFile(map));
    } catch (const std::exception& failure) {
      sink.MapFailed(map, failure);
      allRead = false;
      continue;
    }
    // This clears the header, or the previous map's lines, in case TakeLines left them in the
    // vector, so they are not handed over again with this map.
    lines.clear();
    // Each layer's lines go to the sink as they are made: a map holds up to 65,536 numbers in
    // each of four layers.
    const TPartDone partDone = [&sink](std::vector<std::string>& part) { sink.TakeLines(part); };
    if (format == TInventoryFormat::Csv) {
      AppendInventoryCsv(map, *inventory, rules.get(), lines, partDone);
    } else {
      AppendInventoryReport(map, *inventory, rules.get(), lines, partDone);
    }
    // This hands over what follows the last layer's part, which is the report's closing "Not
    // Covered" section; for CSV the vector is empty by then.
    EndPart(lines, partDone);
  }
  return allRead;
}

}  // namespace tolvane
