// Fault injection into saving a map through real files and folders: every failure gives the
// document's message, every file that was there stays byte for byte as it was, no temporary file
// is left behind, and the document itself is unchanged and can still be saved elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "map/FurcUtils2.h"
#include "testing/FaultFolders.h"

namespace tolvane {
namespace {

using testing::TFault;
using testing::TFaultFolder;

// A five-layer map of 64 cell columns and 128 rows: 80 KiB of layers, more than a full disk
// takes.
std::string LargeMap() {
  std::string bytes = "MAP V01.40 Furcadia\nwidth=64\nheight=128\nBODY\n";
  for (int i = 0; i < 5 * 2 * 64 * 128; ++i) bytes.push_back(static_cast<char>(i * 7 % 251));
  return bytes;
}

class MapSaveFaults : public ::testing::TestWithParam<TFault> {};

TEST_P(MapSaveFaults, FailWithTheirMessageAndLeaveEveryFileAsItWas) {
  testing::TTempFolder source;
  const std::string bytes = LargeMap();
  ASSERT_GE(bytes.size(), TFaultFolder::kFullDiskPayload);
  testing::WriteFile(source / "in.map", bytes);
  TFurcMapReader map;
  map.LoadFromFile(source / "in.map");

  TFaultFolder folder(GetParam(), "map");
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  const auto before = testing::SnapshotFolder(folder.Root());
  try {
    map.SaveToFile(folder.Output());
    FAIL() << "the save succeeded";
  } catch (const EStreamError& e) {
    EXPECT_EQ(e.Message(), folder.Message());
  }
  EXPECT_EQ(testing::SnapshotFolder(folder.Root()), before);
  map.SaveToFile(source / "again.map");
  EXPECT_EQ(testing::ReadFile(source / "again.map"), bytes);
}

INSTANTIATE_TEST_SUITE_P(AllFaults, MapSaveFaults, ::testing::ValuesIn(testing::kAllFaults),
                         [](const auto& info) { return testing::FaultName(info.param); });

}  // namespace
}  // namespace tolvane
