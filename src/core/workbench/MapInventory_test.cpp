// The inventory of a map: places per number and layer, the covering rule, and the report lines.
#include "workbench/MapInventory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/Exceptions.h"
#include "testing/SmallMap.h"
#include "testing/TempFolder.h"
#include "workbench/InventoryReport.h"

namespace tolvane {
namespace {

using testing::TTempFolder;
using testing::WriteFile;

// Collects one map's CSV lines in a single vector with no partDone, so every layer's lines stay;
// the header line is not among them.
std::vector<std::string> Csv(const std::string& name, const TMapInventory& inventory,
                             const TInventoryRules* rules) {
  std::vector<std::string> lines;
  AppendInventoryCsv(name, inventory, rules, lines);
  return lines;
}

// The small map is 2 by 1 cells, so each cell layer counts 2 places and the walls 4 halves
// (objects 5 and 7, walls 0 twice, 3 and 5), as the expected lines show.
TEST(MapInventory, CountsEveryPlaceOfEveryLayerWithTheCoveringRule) {
  TTempFolder folder;
  WriteFile(folder / "small.map", testing::SmallMapBytes());
  const TMapInventory inventory = TMapInventory::OfFile(folder / "small.map");
  EXPECT_EQ(inventory.CellColumns(), 2);
  EXPECT_EQ(inventory.Rows(), 1);

  TRuleLists lists;
  // The second rule for 5 never applies; "x" covers nothing.
  lists[TLayerKind::Objects] = {"x", "5->9", "5->1"};
  // Walls rule 3->4 covers wall number 3 only, so "walls,3,1" is the only walls line that ends in
  // a rule; floors, regions and effects have no list and their rule fields stay empty.
  lists[TLayerKind::Walls] = {"3->4"};
  // TInventoryRules keeps views into lists, which is declared first so that it outlives rules.
  const TInventoryRules rules(lists);
  // A comma in the name is quoted.
  EXPECT_EQ(Csv("a,b.map", inventory, &rules),
            (std::vector<std::string>{"\"a,b.map\",objects,5,1,5->9", "\"a,b.map\",objects,7,1,",
                                      "\"a,b.map\",floors,1,1,", "\"a,b.map\",floors,2,1,",
                                      "\"a,b.map\",walls,0,2,", "\"a,b.map\",walls,3,1,3->4",
                                      "\"a,b.map\",walls,5,1,", "\"a,b.map\",regions,0,2,",
                                      "\"a,b.map\",effects,0,1,", "\"a,b.map\",effects,9,1,"}));
}

TEST(MapInventory, MapWithoutRegionsAndEffectsHoldsZeroInEveryPlace) {
  TTempFolder folder;
  // 3 x 2 cells, floors, objects and walls only; floors all 258, objects 0, walls 1.
  std::string bytes = "MAP V01.10\nwidth=3\nheight=2\nBODY\n";
  // Six floor cells, bytes 0x02 then 0x01, read low byte first as 0x0102 = 258.
  for (int i = 0; i < 6; ++i) bytes += std::string("\x02\x01", 2);
  // Twelve zero bytes: six object cells holding 0.
  bytes += std::string(12, '\0');
  // Twelve bytes of 1 are six cells' two wall halves each, so walls count 12 places of number 1;
  // regions and effects are absent and count 6 places of 0.
  bytes += std::string(12, '\x01');
  WriteFile(folder / "three.map", bytes);
  const TMapInventory inventory = TMapInventory::OfFile(folder / "three.map");
  // Without rules, the last field of every line is empty.
  EXPECT_EQ(Csv("m", inventory, nullptr),
            (std::vector<std::string>{"m,objects,0,6,", "m,floors,258,6,", "m,walls,1,12,",
                                      "m,regions,0,6,", "m,effects,0,6,"}));
}

TEST(MapInventory, FailsAsLoadingTheMapFails) {
  TTempFolder folder;
  // The header asks for a 2 by 1 map but the body holds only two bytes, so reading the layers runs
  // short.
  WriteFile(folder / "short.map", "MAP V1\nwidth=2\nheight=1\nBODY\nxx");
  // No map header line comes before BODY.
  WriteFile(folder / "text.map", "hello\nBODY\n");
  EXPECT_THROW(TMapInventory::OfFile(folder / "short.map"), EReadError);
  EXPECT_THROW(TMapInventory::OfFile(folder / "text.map"), Exception);
  // missing.map is never written, so opening it fails.
  EXPECT_THROW(TMapInventory::OfFile(folder / "missing.map"), EFOpenError);
}

TEST(MapInventory, ReportNamesTheRuleOfEachNumberAndTheNumbersNoRuleCovers) {
  TTempFolder folder;
  WriteFile(folder / "small.map", testing::SmallMapBytes());
  const TMapInventory inventory = TMapInventory::OfFile(folder / "small.map");
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"5->9"};
  // 1->1 changes nothing yet still covers 1, so floors print "by 1->1" and Floors is left out of
  // the uncovered list below.
  lists[TLayerKind::Floors] = {"1->1", "2->4"};
  const TInventoryRules rules(lists);
  std::vector<std::string> lines;
  AppendInventoryReport("small.map", inventory, &rules, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"==Map Inventory: small.map==",
                                             "Size: 2 x 1",
                                             "",
                                             "==Objects==",
                                             "5=1 by 5->9",
                                             "7=1 no rule",
                                             "",
                                             "==Floors==",
                                             "1=1 by 1->1",
                                             "2=1 by 2->4",
                                             "",
                                             "==Walls==",
                                             "0=2 no rule",
                                             "3=1 no rule",
                                             "5=1 no rule",
                                             "",
                                             "==Regions==",
                                             "0=2 no rule",
                                             "",
                                             "==Effects==",
                                             "0=1 no rule",
                                             "9=1 no rule",
                                             "",
                                             "==Not Covered by a Rule==",
                                             "Objects: 7",
                                             "Walls: 0, 3, 5",
                                             "Regions: 0",
                                             "Effects: 0, 9",
                                             ""}));
  // AppendInventoryReport adds to lines, so they are cleared before the second report.
  lines.clear();
  AppendInventoryReport("small.map", inventory, nullptr, lines);
  // Without rules, numbers print bare: index 4 is the first objects number, after the title, the
  // size, a blank line and the heading.
  EXPECT_EQ(lines[4], "5=1");
  EXPECT_EQ(lines.back(), "");
  // Without rules there is no uncovered section.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "==Not Covered by a Rule=="), 0);
}

}  // namespace
}  // namespace tolvane
