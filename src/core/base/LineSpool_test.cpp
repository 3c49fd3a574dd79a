// Tests of the line spool: lines back in order across the spill to its scratch file.
#include "base/LineSpool.h"

#include <gtest/gtest.h>

#include "testing/TempFolder.h"

namespace tolvane {
namespace {

TEST(LineSpool, GivesBackEveryLineInOrderPastItsMemoryAndSavesThemAsALog) {
  TLineSpool spool;
  std::vector<std::string> lines;
  // Lines of every length, a long one across a buffer's end, empty ones and line ends inside.
  for (std::size_t i = 0; lines.size() < 40000; ++i) {
    lines.push_back(std::string(i % 97, static_cast<char>('a' + i % 26)) +
                    (i % 7 == 0 ? "\n" : ""));
    if (i == 20000) lines.push_back(std::string(3 * TLineSpool::kMemoryBytes / 2, 'x'));
  }
  for (const std::string& line : lines) spool.Add(line);
  EXPECT_EQ(spool.Count(), lines.size());
  EXPECT_EQ(spool.Lines(), lines);
  spool.Add("after reading");
  lines.push_back("after reading");
  EXPECT_EQ(spool.Lines(), lines);

  testing::TTempFolder folder;
  TLineSpool small;
  small.Add({"==Objects==", "caf\xC3\xA9"});
  small.SaveToFile(folder / "log.txt");
  EXPECT_EQ(testing::ReadFile(folder / "log.txt"), "==Objects==\r\ncaf\xE9\r\n");
}

}  // namespace
}  // namespace tolvane
