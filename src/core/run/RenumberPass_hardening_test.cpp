// Hostile maps through the per-cell pass: sizes at the edges of what a header may claim.
#include <gtest/gtest.h>

#include "run/RenumberPass.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::TTempFolder;
using testing::WriteFile;

// Found by fuzz_rules: a 44-byte map claiming 1073741823 cell columns and no rows kept the pass
// stepping through a billion empty columns (seconds of work for a file with no cell). A map
// without rows is now not walked at all; the run gives an empty log and an unchanged map.
TEST(RenumberPassHardening, ZeroHeightMapWithHugeWidthIsNotWalked) {
  TTempFolder folder;
  const std::string bytes = "MAP V01\nwidth=1073741823\nheight=0\nBODY\n";
  WriteFile(folder / "wide.map", bytes);
  TFurcMapReader map;
  map.LoadFromFile(folder / "wide.map");
  ASSERT_EQ(map.Width(), 2147483646);
  ASSERT_EQ(map.Height(), 0);

  TRuleTables tables;
  tables.Tables[0] = {{0, 1}};
  tables.Tables[2] = {{0, 1}};
  // With a detailed log and without one.
  TDetailedLog log;
  for (TDetailedLog* kept : {&log, static_cast<TDetailedLog*>(nullptr)}) {
    TRenumberPass pass(tables);
    pass.Run(map, kept);
    for (const auto& lines : pass.CountLines()) EXPECT_TRUE(lines.empty());
  }
  EXPECT_EQ(log.Count(), 2u);
  map.SaveToFile(folder / "out.map");
  EXPECT_EQ(testing::ReadFile(folder / "out.map"), bytes);
}

}  // namespace
}  // namespace tolvane
