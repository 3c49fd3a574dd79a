// Fault injection into whole processing runs through real files and folders: the input map as
// the output map on a disk that fills up part-way, and log files that cannot be written. Each
// run fails with its message, every file that was there stays byte for byte as it was, and no
// temporary file is left behind.
#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "run/ProcessMap.h"
#include "testing/FaultFolders.h"

namespace tolvane {
namespace {

using testing::TFault;
using testing::TFaultFolder;

// A five-layer map of 64 cell columns and 128 rows (80 KiB of layers) whose cell i holds the
// object i.
std::string LargeMap() {
  std::string bytes = "MAP V01.40 Furcadia\nwidth=64\nheight=128\nBODY\n";
  const std::size_t cells = 64 * 128;
  bytes += std::string(2 * cells, '\x02');
  for (std::size_t i = 0; i < cells; ++i) {
    bytes.push_back(static_cast<char>(i & 0xFF));
    bytes.push_back(static_cast<char>(i >> 8));
  }
  return bytes + std::string(3 * 2 * cells, '\x03');
}

// A rule for every object of LargeMap: both logs of a run get a line per cell, far more than a
// full disk takes.
TRuleLists ObjectRules() {
  TRuleLists lists;
  for (int i = 0; i < 64 * 128; ++i) {
    lists[TLayerKind::Objects].push_back(std::to_string(i) + "->" + std::to_string(i + 1));
  }
  return lists;
}

TEST(ProcessMapFaults, InputAsOutputOnAFullDiskKeepsTheInputWhole) {
  const std::string bytes = LargeMap();
  ASSERT_GE(bytes.size(), TFaultFolder::kFullDiskPayload);
  TFaultFolder folder(TFault::FullDisk, "map", bytes);
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  const auto before = testing::SnapshotFolder(folder.Root());
  try {
    ProcessMap(ObjectRules(), {folder.Output(), folder.Output(), "", "", true});
    FAIL() << "the run succeeded";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Stream write error");
  }
  EXPECT_EQ(testing::SnapshotFolder(folder.Root()), before);
  EXPECT_EQ(testing::ReadFile(folder.Output()), bytes);
}

// A run whose detailed log, or whose summary log, cannot be written: the output map is written
// first; a failed detailed log means no summary log either.
class ProcessMapLogFaults : public ::testing::TestWithParam<std::tuple<TFault, bool>> {};

TEST_P(ProcessMapLogFaults, StopAfterTheOutputMapAndKeepEveryFile) {
  const auto [fault, detailedFails] = GetParam();
  testing::TTempFolder work;
  testing::WriteFile(work / "in.map", LargeMap());
  TFaultFolder folder(fault, "txt");
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  const auto before = testing::SnapshotFolder(folder.Root());
  const std::string goodLog = work / "log.txt";
  const std::string goodDetailed = work / "detailed.txt";
  try {
    const TRunRequest request{work / "in.map", work / "out.map",
                              detailedFails ? goodLog : folder.Output(),
                              detailedFails ? folder.Output() : goodDetailed, true};
    SaveLogs(ProcessMap(ObjectRules(), request), request);
    FAIL() << "the run succeeded";
  } catch (const EStreamError& e) {
    EXPECT_EQ(e.Message(), folder.Message());
  }
  EXPECT_EQ(testing::SnapshotFolder(folder.Root()), before);
  EXPECT_TRUE(std::filesystem::exists(work / "out.map"));
  EXPECT_FALSE(std::filesystem::exists(goodLog)) << "the summary log was saved";
  EXPECT_EQ(std::filesystem::exists(goodDetailed), !detailedFails);
}

INSTANTIATE_TEST_SUITE_P(AllFaults, ProcessMapLogFaults,
                         ::testing::Combine(::testing::ValuesIn(testing::kAllFaults),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(testing::FaultName(std::get<0>(info.param))) +
                                  (std::get<1>(info.param) ? "InDetailedLog" : "InSummaryLog");
                         });

}  // namespace
}  // namespace tolvane
