// Fault injection into the atomic writer and the text-file writer through real files and
// folders: every failure gives its message, leaves every file that was there byte for byte as it
// was, and leaves no temporary file behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/TextFileWriter.h"
#include "testing/FaultFolders.h"

namespace tolvane {
namespace {

using testing::TFault;
using testing::TFaultFolder;

// One way of writing a file that must overflow the full disk.
struct TWriterCase {
  const char* Name;
  std::function<void(const std::string&)> Write;
};

const TWriterCase kWriters[] = {
    {"SmallWrites",
     [](const std::string& name) {
       TAtomicFileWriter file(name);
       for (int i = 0; i < 1024; ++i) file.Write(std::string(100, 'a'));
       file.Commit();
     }},
    {"OneLargeBlock",
     [](const std::string& name) {
       TAtomicFileWriter file(name);
       file.Write(std::string(3 << 20, 'b'));
       file.Commit();
     }},
    {"TextLines",
     [](const std::string& name) {
       SaveLinesToFile(std::vector<std::string>(2000, "Object: 12->40 at 6,3 \xC3\xA9"), name);
     }},
};

class WriterFaults : public ::testing::TestWithParam<std::tuple<TFault, int>> {};

TEST_P(WriterFaults, FailWithTheirMessageAndLeaveEveryFileAsItWas) {
  const auto [fault, writer] = GetParam();
  TFaultFolder folder(fault, "txt");
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  const auto before = testing::SnapshotFolder(folder.Root());
  try {
    kWriters[writer].Write(folder.Output());
    FAIL() << "the write succeeded";
  } catch (const EStreamError& e) {
    EXPECT_EQ(e.Message(), folder.Message());
  }
  EXPECT_EQ(testing::SnapshotFolder(folder.Root()), before);
}

INSTANTIATE_TEST_SUITE_P(AllFaults, WriterFaults,
                         ::testing::Combine(::testing::ValuesIn(testing::kAllFaults),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                           return std::string(testing::FaultName(std::get<0>(info.param))) +
                                  kWriters[std::get<1>(info.param)].Name;
                         });

// Found by the fault table: replacing a file on a read-only mount gave "Permission denied", the
// reason of a file without write bits, where the system's reason is "Read-only file system".
TEST(WriterFaultFindings, ExistingFileOnReadOnlyMountGivesTheSystemsReason) {
  if (!testing::RunningAsRoot()) GTEST_SKIP() << "a read-only bind mount needs root";
  TFaultFolder folder(TFault::ReadOnlyFolder, "txt");
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  ASSERT_TRUE(std::filesystem::exists(folder.Output()));
  try {
    TAtomicFileWriter file(folder.Output());
    FAIL() << "the writer opened";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file \"" + folder.Output() + "\". Read-only file system");
  }
}

}  // namespace
}  // namespace tolvane
