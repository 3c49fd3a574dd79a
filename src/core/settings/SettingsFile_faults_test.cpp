// Fault injection into writing settings files through real files and folders: every failure
// gives its message, every file that was there stays byte for byte as it was, and no temporary
// file is left behind.
#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "settings/SettingsFile.h"
#include "testing/FaultFolders.h"

namespace tolvane {
namespace {

using testing::TFault;
using testing::TFaultFolder;

class SettingsWriteFaults : public ::testing::TestWithParam<TFault> {};

TEST_P(SettingsWriteFaults, FailWithTheirMessageAndLeaveEveryFileAsItWas) {
  // 5 lists of 2000 rule lines: about 80 KiB, more than a full disk takes.
  TRuleLists lists;
  for (TRuleList& list : lists.Lists) {
    for (int i = 0; i < 2000; ++i) list.push_back(std::to_string(i) + "->" + std::to_string(i));
  }
  TFaultFolder folder(GetParam(), "qnz");
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  const auto before = testing::SnapshotFolder(folder.Root());
  try {
    WriteSettingsFile(lists, folder.Output());
    FAIL() << "the write succeeded";
  } catch (const EStreamError& e) {
    EXPECT_EQ(e.Message(), folder.Message());
  }
  EXPECT_EQ(testing::SnapshotFolder(folder.Root()), before);
}

INSTANTIATE_TEST_SUITE_P(AllFaults, SettingsWriteFaults, ::testing::ValuesIn(testing::kAllFaults),
                         [](const auto& info) { return testing::FaultName(info.param); });

}  // namespace
}  // namespace tolvane
