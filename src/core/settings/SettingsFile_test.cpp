// Tests of settings files on real files in a temporary folder.
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <csignal>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "testing/SystemReasons.h"
#include "testing/TempFolder.h"

namespace tolvane {

// Shows the lists when a comparison fails.
void PrintTo(const TRuleLists& lists, std::ostream* out) {
  for (const TRuleList& list : lists.Lists) *out << ::testing::PrintToString(list);
}

namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

// Lines joined with CR LF after each, as the program writes them.
std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TRuleLists MakeLists(TRuleList objects, TRuleList floors, TRuleList walls, TRuleList regions,
                     TRuleList effects) {
  TRuleLists lists;
  lists.Lists = {std::move(objects), std::move(floors), std::move(walls), std::move(regions),
                 std::move(effects)};
  return lists;
}

// Lists that a previous load left, to show that a read replaces them.
TRuleLists StaleLists() {
  return MakeLists({"1->2"}, {"3->4"}, {"5->6"}, {"7->8"}, {"9->10"});
}

class SettingsFileTest : public ::testing::Test {
 protected:
  // Reads the file holding bytes into lists that held StaleLists().
  TRuleLists ReadBytes(const std::string& bytes) {
    WriteFile(FPath, bytes);
    TRuleLists lists = StaleLists();
    FWasSettingsFile = ReadSettingsFile(FPath, lists);
    return lists;
  }

  TTempFolder FFolder;
  bool FWasSettingsFile = false;  // the answer of the last ReadBytes
  const std::string FPath = FFolder / "rules.qnz";
};

TEST_F(SettingsFileTest, WritesExactBytes) {
  WriteSettingsFile(TRuleLists(), FPath);
  EXPECT_EQ(ReadFile(FPath),
            CrLfText({"QUENZ1", "Tolvane 1.20", "<Objects>", "<END>", "<Floors>", "<END>",
                      "<Walls>", "<END>", "<Regions>", "<END>", "<Effects>", "<END>"}));

  WriteSettingsFile(MakeLists({"12->40"}, {}, {"3->7"}, {}, {}), FPath);
  EXPECT_EQ(ReadFile(FPath),
            CrLfText({"QUENZ1", "Tolvane 1.20", "<Objects>", "12->40", "<END>", "<Floors>", "<END>",
                      "<Walls>", "3->7", "<END>", "<Regions>", "<END>", "<Effects>", "<END>"}));
}

TEST_F(SettingsFileTest, WritesWindows1252AndListLinesUnchanged) {
  // A list line equal to "<END>" is written as it is; on reading it ends its section early.
  WriteSettingsFile(MakeLists({"a", "<END>", "b"}, {"caf\xC3\xA9 \xE2\x82\xAC"}, {}, {}, {}),
                    FPath);
  EXPECT_EQ(ReadFile(FPath), CrLfText({"QUENZ1", "Tolvane 1.20", "<Objects>", "a", "<END>", "b",
                                       "<END>", "<Floors>", "caf\xE9 \x80", "<END>", "<Walls>",
                                       "<END>", "<Regions>", "<END>", "<Effects>", "<END>"}));
  TRuleLists lists;
  ReadSettingsFile(FPath, lists);
  EXPECT_EQ(lists, MakeLists({"a"}, {"caf\xC3\xA9 \xE2\x82\xAC"}, {}, {}, {}));
}

TEST_F(SettingsFileTest, WriteThenReadGivesTheSameLists) {
  const TRuleLists written =
      MakeLists({"12->40", "", "  7->8 ", "word"}, {}, {"3->7", "\xC3\xA9"}, {"0->1"}, {"", ""});
  WriteSettingsFile(written, FPath);
  TRuleLists read = StaleLists();
  ReadSettingsFile(FPath, read);
  EXPECT_EQ(read, written);
}

// The same file in the encodings and line ends other editors save: each reads as the file the
// program writes.
TEST_F(SettingsFileTest, OtherEncodingsAndLineEndsReadTheSame) {
  const TRuleLists expected = MakeLists({"12->40", ""}, {"caf\xC3\xA9"}, {"3->7"}, {}, {"1->2"});
  WriteSettingsFile(expected, FPath);
  const std::string ansi = ReadFile(FPath);
  const std::string utf8 = CrLfText({"QUENZ1", "Tolvane 1.20", "<Objects>", "12->40", "", "<END>",
                                     "<Floors>", "caf\xC3\xA9", "<END>", "<Walls>", "3->7", "<END>",
                                     "<Regions>", "<END>", "<Effects>", "1->2", "<END>"});
  // The text is ASCII but for the e acute (U+00E9): every character is one UTF-16 unit.
  const auto utf16 = [&](bool bigEndian) {
    std::string latin1 = utf8;
    latin1.replace(latin1.find("\xC3\xA9"), 2, "\xE9");
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : latin1) {
      const char units[2] = {bigEndian ? '\0' : c, bigEndian ? c : '\0'};
      bytes.append(units, 2);
    }
    return bytes;
  };
  const auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  const std::vector<std::pair<const char*, std::string>> variants = {
      {"utf-8 with mark", "\xEF\xBB\xBF" + utf8},
      {"utf-16 le with mark", utf16(false)},
      {"utf-16 be with mark", utf16(true)},
      {"lf only", replaceAll(ansi, "\r\n", "\n")},
      {"cr only", replaceAll(ansi, "\r\n", "\r")},
      {"no line end at the end", ansi.substr(0, ansi.size() - 2)},
  };
  for (const auto& [name, bytes] : variants) {
    EXPECT_EQ(ReadBytes(bytes), expected) << name;
    EXPECT_TRUE(FWasSettingsFile) << name;
  }
}

// Lists far longer than a piece of the file, with lines of every length up to a few hundred
// bytes and a few far longer ones, so that lines, characters and line ends fall across the
// pieces' edges in every encoding; and sections that overlap, whose lines are kept once.
TEST_F(SettingsFileTest, LongListsReadTheSameInEveryEncoding) {
  TRuleList objects;
  TRuleList walls;
  for (int i = 0; i < 40000; ++i) {
    objects.push_back(std::to_string(i) + "->" + std::to_string(i * 7 + 1));
    walls.push_back(std::string(static_cast<std::size_t>(i % 300), 'w') + "\xC3\xA9");
    if (i % 9999 == 0) walls.push_back(std::string(static_cast<std::size_t>(5000 + i), 'L'));
  }
  const TRuleLists expected = MakeLists(objects, {}, walls, {}, objects);
  WriteSettingsFile(expected, FPath);
  const std::string ansi = ReadFile(FPath);
  // Every character of the file is ASCII or U+00E9: one UTF-16 unit each.
  std::string utf16 = "\xFF\xFE";
  for (const char c : ansi) utf16.append({c, '\0'});
  std::string lfOnly = ansi;
  lfOnly.erase(std::remove(lfOnly.begin(), lfOnly.end(), '\r'), lfOnly.end());
  for (const auto& [name, bytes] : std::vector<std::pair<const char*, std::string>>{
           {"windows-1252", ansi}, {"utf-16", utf16}, {"lf only", lfOnly}}) {
    EXPECT_EQ(ReadBytes(bytes), expected) << name;
  }

  // Without their "<END>" lines the objects section runs to the end of the file, over the
  // walls and effects sections.
  std::string unended = ansi;
  for (std::size_t at = unended.find("<END>\r\n"); at != std::string::npos;
       at = unended.find("<END>\r\n", at)) {
    unended.erase(at, 7);
  }
  const TRuleLists read = ReadBytes(unended);
  EXPECT_EQ(read[TLayerKind::Objects].size(), 2 * objects.size() + walls.size() + 4);
  EXPECT_EQ(read[TLayerKind::Effects], objects);
}

// Files that are no settings file leave five empty lists, without a message.
TEST_F(SettingsFileTest, NotASettingsFileClearsTheLists) {
  const std::string rest = CrLfText({"Tolvane 1.20", "<Objects>", "1->2", "<END>"});
  const std::vector<std::pair<const char*, std::string>> files = {
      {"empty file", ""},
      {"magic in lower case", "quenz1\r\n" + rest},
      {"magic with a trailing blank", "QUENZ1 \r\n" + rest},
      {"invalid utf-8 after the mark", "\xEF\xBB\xBFQUENZ1\r\n" + rest + "\xFF\r\n"},
      {"code 0 before the magic line ends", std::string("QUEN\0Z1\r\n", 9) + rest},
  };
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(ReadBytes(bytes), TRuleLists()) << name;
    EXPECT_FALSE(FWasSettingsFile) << name;
  }
}

// A settings file whose sections are empty or missing is a settings file all the same.
TEST_F(SettingsFileTest, EmptySectionsAreStillASettingsFile) {
  for (const std::string& bytes :
       {CrLfText({"QUENZ1"}), CrLfText({"QUENZ1", "Tolvane 1.20", "<Objects>", "<END>"})}) {
    EXPECT_EQ(ReadBytes(bytes), TRuleLists());
    EXPECT_TRUE(FWasSettingsFile);
  }
}

struct TSectionCase {
  const char* Name;
  std::vector<std::string> Lines;
  TRuleLists Expected;
};

void PrintTo(const TSectionCase& c, std::ostream* out) {
  *out << c.Name;
}

class ReadSectionsTest : public SettingsFileTest,
                         public ::testing::WithParamInterface<TSectionCase> {};

TEST_P(ReadSectionsTest, FillsTheLists) {
  std::vector<std::string> lines = {"QUENZ1", "Tolvane 1.20"};
  lines.insert(lines.end(), GetParam().Lines.begin(), GetParam().Lines.end());
  // Saved as UTF-8 with its mark, so that the lines may hold any character.
  EXPECT_EQ(ReadBytes("\xEF\xBB\xBF" + CrLfText(lines)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSectionsTest,
    ::testing::Values(
        TSectionCase{"MissingSection",
                     {"<Objects>", "1->2", "<END>", "<Walls>", "5->6", "<END>"},
                     MakeLists({"1->2"}, {}, {"5->6"}, {}, {})},
        TSectionCase{"SectionsInAnotherOrder",
                     {"<Effects>", "9->10", "<END>", "<Floors>", "3->4", "<END>", "<Objects>",
                      "1->2", "<END>"},
                     MakeLists({"1->2"}, {"3->4"}, {}, {}, {"9->10"})},
        TSectionCase{"TagInOtherCaseStartsSection",
                     {"<objects>", "1->2", "<END>", "<FLOORS>", "3->4", "<END>"},
                     MakeLists({"1->2"}, {"3->4"}, {}, {}, {})},
        TSectionCase{"EndInLowerCaseDoesNotEndSection",
                     {"<Objects>", "1->2", "<end>", "3->4", "<END>"},
                     MakeLists({"1->2", "<end>", "3->4"}, {}, {}, {}, {})},
        TSectionCase{"TagWithBlankIsNoTag",
                     {"<Objects> ", "1->2", "<END>", " <Floors>", "3->4", "<END>"},
                     MakeLists({}, {}, {}, {}, {})},
        TSectionCase{"LongSFoldsToS",
                     {"<Wall\xC5\xBF>", "5->6", "<END>", "<Objects\xC3\xA9>", "1->2", "<END>"},
                     MakeLists({}, {}, {"5->6"}, {}, {})},
        // Without its "<END>" the objects section runs on to the floors' "<END>"; the floors
        // section is still read into its own list.
        TSectionCase{"MissingEndRunsIntoNextSection",
                     {"<Objects>", "1->2", "<Floors>", "3->4", "<END>", "<Walls>", "5->6"},
                     MakeLists({"1->2", "<Floors>", "3->4"}, {"3->4"}, {"5->6"}, {}, {})},
        TSectionCase{"OnlyFirstTagCounts",
                     {"<Objects>", "1->2", "<END>", "<Objects>", "3->4", "<END>"},
                     MakeLists({"1->2"}, {}, {}, {}, {})},
        TSectionCase{
            "TagInsideAnotherSection",
            {"<Objects>", "1->2", "<floors>", "3->4", "<END>", "<Floors>", "5->6", "<END>"},
            MakeLists({"1->2", "<floors>", "3->4"}, {"3->4"}, {}, {}, {})},
        TSectionCase{"LinesOutsideSectionsIgnored",
                     {"junk", "<Regions>", "", "word", "12", "<END>", "more junk"},
                     MakeLists({}, {}, {}, {"", "word", "12"}, {})}),
    [](const ::testing::TestParamInfo<TSectionCase>& info) { return info.param.Name; });

// A device read as a settings file would never end; it is refused as too large.
TEST_F(SettingsFileTest, EndlessFileFailsAsTooLargeWithEmptyLists) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no endless device such as /dev/zero";
#else
  TRuleLists lists = StaleLists();
  try {
    ReadSettingsFile("/dev/zero", lists);
    FAIL() << "no exception";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"/dev/zero\". File too large");
  }
  EXPECT_EQ(lists, TRuleLists());
#endif
}

TEST_F(SettingsFileTest, MissingFileFailsWithEmptyLists) {
  TRuleLists lists = StaleLists();
  const std::string missing = FFolder / "missing.qnz";
  try {
    ReadSettingsFile(missing, lists);
    FAIL() << "no exception";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + missing + "\". " + testing::MissingFileReason());
  }
  EXPECT_EQ(lists, TRuleLists());
}

TEST_F(SettingsFileTest, FailedCreateLeavesOldFileUntouched) {
  WriteFile(FPath, "old content");
  std::filesystem::permissions(FPath, std::filesystem::perms::owner_read);
  try {
    WriteSettingsFile(StaleLists(), FPath);
    FAIL() << "no exception";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(),
              "Cannot create file \"" + FPath + "\". " + testing::AccessDeniedReason());
  }
  EXPECT_EQ(ReadFile(FPath), "old content");
}

// A write that stops part-way (here at a file size limit, as on a full disk) fails with
// "Stream write error" and leaves the existing file exactly as it was, not half written.
TEST_F(SettingsFileTest, WriteStoppedPartWayLeavesOldFileUntouched) {
#ifdef _WIN32
  GTEST_SKIP() << "a file size limit (RLIMIT_FSIZE) is a POSIX resource limit";
#else
  WriteFile(FPath, "old content");
  const TRuleLists big = MakeLists(TRuleList(1000, "12345->67890"), {}, {}, {}, {});
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit oldLimit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
  rlimit small = oldLimit;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    WriteSettingsFile(big, FPath);
  } catch (const EWriteError& e) {
    message = e.Message();
  }
  setrlimit(RLIMIT_FSIZE, &oldLimit);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(message, "Stream write error");
  EXPECT_EQ(ReadFile(FPath), "old content");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder.Path()), {}), 1)
      << "the temporary file is removed";
#endif
}

// Lists whose file would be larger than any reader takes back (64 MiB) are refused before
// anything is written; a file of exactly the limit is written and read back. The size counted is
// the file's, in the code page: "\xC3\xA9" (é) is two bytes of a list but one of the file (a file
// of the limit is written once, with accents: it takes long with the sanitizers).
TEST_F(SettingsFileTest, ListsBeyondTheReadLimitAreRefusedBeforeWriting) {
  const std::size_t room = kMaxSettingsBytes - SettingsFileBytes(TRuleLists()).size() - 2;
  struct TCase {
    const char* Name;
    TRuleList Objects;
    bool Written;
  };
  const TCase cases[] = {
      {"OneByteOver", {std::string(room + 1, 'x')}, false},
      {"AccentsAtTheLimit", {std::string(room - 4, 'x'), "\xC3\xA9\xC3\xA9"}, true},
      {"AccentsOneOver", {std::string(room - 3, 'x'), "\xC3\xA9\xC3\xA9"}, false},
  };
  for (const TCase& c : cases) {
    WriteFile(FPath, "old content");
    const TRuleLists lists = MakeLists(c.Objects, {}, {}, {}, {});
    try {
      WriteSettingsFile(lists, FPath);
      EXPECT_TRUE(c.Written) << c.Name;
    } catch (const Exception& e) {
      EXPECT_FALSE(c.Written) << c.Name;
      EXPECT_EQ(e.Message(),
                "the settings file would exceed 64 MiB, which the program cannot read back");
      EXPECT_EQ(e.FileName(), FPath);
    }
    if (c.Written) {
      TRuleLists back;
      EXPECT_TRUE(ReadSettingsFile(FPath, back)) << c.Name;
      EXPECT_EQ(back, lists) << c.Name;
    } else {
      EXPECT_EQ(ReadFile(FPath), "old content") << c.Name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder.Path()), {}), 1) << c.Name;
  }
}

}  // namespace
}  // namespace tolvane
