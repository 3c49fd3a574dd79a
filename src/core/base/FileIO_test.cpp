// File access: messages of the file errors, and atomic replacement that never damages a target.
#include "base/FileIO.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "base/Exceptions.h"
#include "base/TextFileWriter.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

std::size_t EntriesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(ExpandFileName, MakesAbsoluteAndResolvesDots) {
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(ExpandFileName("/a/b/../c/./d.map"), "/a/c/d.map");
  EXPECT_EQ(ExpandFileName("x.map"), cwd + "/x.map");
  EXPECT_EQ(ExpandFileName("//a///b"), "/a/b");
  EXPECT_EQ(ExpandFileName("/.."), "/");
}

TEST(SystemReason, DropsTrailingPeriodsAndBlanks) {
  EXPECT_EQ(SystemReason(ENOENT), "No such file or directory");
}

TEST(FileReader, MissingFileFailsWithFullPathAndReason) {
  TTempFolder folder;
  try {
    TFileReader reader(folder / "missing.map");
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(),
              "Cannot open file \"" + (folder / "missing.map") + "\". No such file or directory");
  }
}

TEST(FileReader, FolderCannotBeOpened) {
  TTempFolder folder;
  EXPECT_THROW(TFileReader reader(folder.Path().string()), EFOpenError);
}

TEST(ReadWholeFile, ReadsUpToTheLimitAndRefusesMore) {
  TTempFolder folder;
  WriteFile(folder / "f", "0123456789");
  EXPECT_EQ(ReadWholeFile(folder / "f", 10), "0123456789");
  // Known too large by its size, and found too large while reading a file that tells none.
  for (const auto& [name, limit] : {std::pair{folder / "f", 9}, {"/dev/zero", 100000}}) {
    try {
      ReadWholeFile(name, limit);
      FAIL() << name;
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "Cannot open file \"" + name + "\". File too large");
    }
  }
}

// A named pipe with no writer used to hold the open for ever; now the open returns and the
// read fails as for any file that cannot be read at a position. The read runs in a child
// process so that a hang fails the test instead of stopping it.
TEST(FileReader, NamedPipeWithoutWriterFailsInsteadOfHanging) {
  TTempFolder folder;
  const std::string pipe = folder / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      ReadWholeFile(pipe, 100);
    } catch (const EReadError& e) {
      _exit(e.Message() == "Stream read error" ? 0 : 1);
    } catch (...) {
    }
    _exit(1);
  }
  int status = 0;
  bool ended = false;
  for (int waited = 0; waited < 500 && !ended; ++waited) {
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) usleep(10000);
  }
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "reading the pipe did not return within 5 seconds";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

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

TEST(AtomicFileWriter, ReplacesTheTargetOnlyOnCommitAndKeepsItsMode) {
  TTempFolder folder;
  const std::string target = folder / "out.map";
  WriteFile(target, "old");
  chmod(target.c_str(), 0640);
  {
    TAtomicFileWriter writer(target);
    writer.Write("new content");
    EXPECT_EQ(ReadFile(target), "old");
    writer.Commit();
  }
  EXPECT_EQ(ReadFile(target), "new content");
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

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

TEST(AtomicFileWriter, WritesThroughALinkToTheFileItNames) {
  TTempFolder folder;
  WriteFile(folder / "real.map", "old");
  std::filesystem::create_symlink(folder / "real.map", folder / "link.map");
  TAtomicFileWriter writer(folder / "link.map");
  writer.Write("new");
  writer.Commit();
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.map"));
  EXPECT_EQ(ReadFile(folder / "real.map"), "new");
}

struct TCreateFailure {
  const char* Name;
  const char* Reason;
  std::function<std::string(const TTempFolder&)> Prepare;  // returns the target
};

TEST(AtomicFileWriter, UncreatableTargetsFailWithCannotCreateAndStayUntouched) {
  const TCreateFailure cases[] = {
      {"missing folder", "No such file or directory",
       [](const TTempFolder& f) { return f / "no/such/out.map"; }},
      {"target is a folder", "Is a directory",
       [](const TTempFolder& f) {
         std::filesystem::create_directory(f / "out.map");
         return f / "out.map";
       }},
      {"read-only target", "Permission denied",
       [](const TTempFolder& f) {
         WriteFile(f / "out.map", "keep");
         chmod((f / "out.map").c_str(), 0444);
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

TEST(TextFileWriter, WritesCrLfAfterEveryLineInWindows1252) {
  TTempFolder folder;
  SaveLinesToFile({"==Furcadia Tolvane Summary==", "", "caf\xC3\xA9 \xE2\x82\xAC \xC5\x81"},
                  folder / "log.txt");
  EXPECT_EQ(ReadFile(folder / "log.txt"), "==Furcadia Tolvane Summary==\r\n\r\ncaf\xE9 \x80 L\r\n");
}

TEST(TextFileWriter, NoLinesGiveAnEmptyFile) {
  TTempFolder folder;
  SaveLinesToFile({}, folder / "empty.txt");
  EXPECT_EQ(ReadFile(folder / "empty.txt"), "");
}

}  // namespace
}  // namespace tolvane
