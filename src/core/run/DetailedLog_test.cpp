// The detailed log: its lines for every kind of change, and the bytes of its file.
#include "run/DetailedLog.h"

#include <gtest/gtest.h>

#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using TEntryKind = TDetailedLog::TEntryKind;
using testing::ReadFile;
using testing::TTempFolder;

TEST(DetailedLog, StartsWithTitleAndEmptyLine) {
  const TDetailedLog log;
  EXPECT_EQ(log.Count(), 2u);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"==Furcadia Tolvane Detailed Log==", ""}));
}

TEST(DetailedLog, LinesOfEveryKind) {
  TDetailedLog log;
  log.Append(TEntryKind::Object, 12, 40, 6, 3);
  log.Append(TEntryKind::Floor, 12, 40, 6, 3);
  log.Append(TEntryKind::WallNW, 5, 300, 0, 0);
  log.Append(TEntryKind::WallNE, 255, -1, 7998, 3999);
  // These are the widest values each field can take: a five-digit old value, the most negative new
  // number and the largest coordinates give an 11-character number and a 21-character place, so
  // they check the room kMaxEntryText and the place field set aside.
  log.Append(TEntryKind::Region, 65535, -2147483647 - 1, 2147483646, 2147483647);
  log.Append(TEntryKind::Effect, 0, 65536, 2, 1);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "==Furcadia Tolvane Detailed Log==",
                             "",
                             "Object: 12->40 at 6,3",
                             "Floor: 12->40 @ 6,3",
                             "Wall NW: 5->300 @ 0,0",
                             "Wall NE: 255->-1 @ 7998,3999",
                             "Region: 65535->-2147483648 @ 2147483646,2147483647",
                             "Effect: 0->65536 @ 2,1",
                         }));
  // Entries start after the two header lines, so index 3 is the second entry.
  EXPECT_EQ(log.Line(3), "Floor: 12->40 @ 6,3");
}

TEST(DetailedLog, SaveWritesEveryLineWithCrLf) {
  TTempFolder folder;
  TDetailedLog log;
  log.Append(TEntryKind::Object, 12, 40, 6, 3);
  log.Append(TEntryKind::WallNE, 5, -1, 0, 2);
  log.SaveToFile(folder / "small.txt");
  EXPECT_EQ(ReadFile(folder / "small.txt"),
            "==Furcadia Tolvane Detailed Log==\r\n\r\nObject: 12->40 at 6,3\r\n"
            "Wall NE: 5->-1 @ 0,2\r\n");

  // Enough lines to fill several write blocks: the file still holds exactly the lines.
  for (std::int32_t i = 0; i < 150000; ++i) {
    // Kind cycles through all six kinds, and every entry has its own place (2i, i), so the place
    // text is made again each time; 150000 lines well exceed the 1 MiB save block, so SaveToFile
    // writes several times.
    log.Append(static_cast<TEntryKind>(i % 6), static_cast<std::uint16_t>(i), i * 7, 2 * i, i);
  }
  std::string expected;
  // The saved file must match Line for Line, two earlier entries included.
  for (const std::string& line : log.Lines()) expected += line + "\r\n";
  log.SaveToFile(folder / "large.txt");
  EXPECT_EQ(ReadFile(folder / "large.txt"), expected);
}

}  // namespace
}  // namespace tolvane
