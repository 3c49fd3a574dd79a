// File access: messages of the file errors, and atomic replacement that never damages a target.
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/Exceptions.h"
#include "base/TextFileWriter.h"
#include "testing/SystemReasons.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

// Counts the folder's direct entries without recursing. The tests use the count to show that no
// temporary file is left beside the target.
std::size_t EntriesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

// The message names the path as it was passed, followed by the platform's reason text. The
// SystemReasons helper supplies that text, so the same test holds on each system.
TEST(FileReader, MissingFileFailsWithFullPathAndReason) {
  TTempFolder folder;
  try {
    TFileReader reader(folder / "missing.map");
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + (folder / "missing.map") + "\". " +
                               testing::MissingFileReason());
  }
}

// The reader refuses a folder even where the system itself would open one.
TEST(FileReader, FolderCannotBeOpened) {
  TTempFolder folder;
  EXPECT_THROW(TFileReader reader(folder.Path().string()), EFOpenError);
}

// Trace: "abc" has size 3. Reading 2 bytes leaves 1 remaining, so ReadExact of 2 cannot be met and
// throws the fixed message.
TEST(FileReader, ReadExactFailsAtTheEnd) {
  TTempFolder folder;
  WriteFile(folder / "f", "abc");
  TFileReader reader(folder / "f");
  char buffer[4];
  EXPECT_EQ(reader.Size(), 3u);
  EXPECT_EQ(reader.Read(buffer, 2), 2u);
  EXPECT_EQ(reader.Remaining(), 1u);
  try {
    reader.ReadExact(buffer, 2);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Stream read error");
  }
}

// Reading the target before Commit shows the new bytes went elsewhere. After Commit, a single
// entry in the folder shows the temporary file took the target's name and nothing was left over.
TEST(AtomicFileWriter, ReplacesTheTargetOnlyOnCommit) {
  TTempFolder folder;
  const std::string target = folder / "out.map";
  WriteFile(target, "old");
  {
    TAtomicFileWriter writer(target);
    writer.Write("new content");
    EXPECT_EQ(ReadFile(target), "old");
    writer.Commit();
  }
  EXPECT_EQ(ReadFile(target), "new content");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// 3 MiB is larger than the 1 MiB write block, so Write sends it straight to the temporary file.
// The writer is then destroyed without Commit and must remove that file.
TEST(AtomicFileWriter, AbandonedWriteLeavesTargetAndNoTemporaryFile) {
  TTempFolder folder;
  const std::string target = folder / "out.map";
  WriteFile(target, "precious");
  {
    TAtomicFileWriter writer(target);
    writer.Write(std::string(3 << 20, 'x'));  // larger than one write block
  }
  EXPECT_EQ(ReadFile(target), "precious");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// Prepare builds the situation in a fresh folder and returns the target path. Reason is the system
// text expected after the message's period.
struct TCreateFailure {
  const char* Name;
  std::string Reason;
  std::function<std::string(const TTempFolder&)> Prepare;  // returns the target
};

// Each case gets its own temporary folder. Only the read-only case leaves a regular file behind,
// so only it is checked for "keep". Allowing at most one entry covers the folder or file that
// Prepare made, while ruling out a leftover temporary file.
TEST(AtomicFileWriter, UncreatableTargetsFailWithCannotCreateAndStayUntouched) {
  const TCreateFailure cases[] = {
      {"missing folder", testing::MissingFolderReason(),
       [](const TTempFolder& f) { return f / "no/such/out.map"; }},
      {"target is a folder", testing::IsFolderReason(),
       [](const TTempFolder& f) {
         std::filesystem::create_directory(f / "out.map");
         return f / "out.map";
       }},
      {"read-only target", testing::AccessDeniedReason(),
       [](const TTempFolder& f) {
         WriteFile(f / "out.map", "keep");
         std::filesystem::permissions(f / "out.map", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
         return f / "out.map";
       }},
  };
  for (const TCreateFailure& c : cases) {
    TTempFolder folder;
    const std::string target = c.Prepare(folder);
    const bool existed = std::filesystem::is_regular_file(target);
    try {
      TAtomicFileWriter writer(target);
      ADD_FAILURE() << c.Name << ": no failure";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file \"" + target + "\". " + c.Reason) << c.Name;
    }
    if (existed) {
      EXPECT_EQ(ReadFile(target), "keep") << c.Name;
    }
    EXPECT_LE(EntriesIn(folder.Path()), 1u) << c.Name;
  }
}

// Every line, the empty one and the last one included, ends in CR LF. In the encoded text é
// becomes 0xE9 and the euro sign 0x80, while Ł, which the page lacks, becomes its look-alike L.
TEST(TextFileWriter, WritesCrLfAfterEveryLineInWindows1252) {
  TTempFolder folder;
  SaveLinesToFile({"==Furcadia Tolvane Summary==", "", "caf\xC3\xA9 \xE2\x82\xAC \xC5\x81"},
                  folder / "log.txt");
  EXPECT_EQ(ReadFile(folder / "log.txt"), "==Furcadia Tolvane Summary==\r\n\r\ncaf\xE9 \x80 L\r\n");
}

// Zero lines give a zero-byte file, not a lone line break.
TEST(TextFileWriter, NoLinesGiveAnEmptyFile) {
  TTempFolder folder;
  SaveLinesToFile({}, folder / "empty.txt");
  EXPECT_EQ(ReadFile(folder / "empty.txt"), "");
}

}  // namespace
}  // namespace tolvane
