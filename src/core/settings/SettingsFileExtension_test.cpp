// Tests of extending a settings file: the files it extends, and those it leaves byte for byte.
#include "settings/SettingsFileExtension.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;
using testing::WriteFile;

// A file as the program writes it, with the object rule 12->40 and the wall rule 3->7.
constexpr const char* kWrittenFile =
    "QUENZ1\r\nTolvane 1.20\r\n<Objects>\r\n12->40\r\n<END>\r\n<Floors>\r\n<END>\r\n<Walls>\r\n"
    "3->7\r\n<END>\r\n<Regions>\r\n<END>\r\n<Effects>\r\n<END>\r\n";

// Two appends in a row: the second reads the file the first wrote, so an extended file must itself
// be accepted again. The new lines go after the section's existing lines, just before its "<END>",
// in the order given.
TEST(SettingsFileExtension, AddsTheLinesAtTheEndOfTheirSectionAndChangesNothingElse) {
  TTempFolder folder;
  const std::string path = folder / "rules.qnz";
  WriteFile(path, kWrittenFile);
  AppendToSettingsFile(path, TLayerKind::Objects, {"2400->2500", "2401->2501"});
  AppendToSettingsFile(path, TLayerKind::Effects, {"1->0"});
  EXPECT_EQ(ReadFile(path),
            "QUENZ1\r\nTolvane 1.20\r\n<Objects>\r\n12->40\r\n2400->2500\r\n2401->2501\r\n"
            "<END>\r\n<Floors>\r\n<END>\r\n<Walls>\r\n3->7\r\n<END>\r\n<Regions>\r\n<END>\r\n"
            "<Effects>\r\n1->0\r\n<END>\r\n");
}

// When the path does not exist, the file is created with both header lines and all five sections,
// and only the walls section holds the given line.
TEST(SettingsFileExtension, CreatesAMissingFileWithEmptyLists) {
  TTempFolder folder;
  const std::string path = folder / "new.qnz";
  AppendToSettingsFile(path, TLayerKind::Walls, {"3->7"});
  EXPECT_EQ(ReadFile(path),
            "QUENZ1\r\nTolvane 1.20\r\n<Objects>\r\n<END>\r\n<Floors>\r\n<END>\r\n<Walls>\r\n"
            "3->7\r\n<END>\r\n<Regions>\r\n<END>\r\n<Effects>\r\n<END>\r\n");
}

// One refused file: Name names the test row, Bytes are written to disk before the append, and Why
// is text the error message must contain.
struct TRefusedFile {
  const char* Name;
  std::string Bytes;
  const char* Why;
};

// kWrittenFile with its first occurrence of from replaced by to.
std::string Changed(const std::string& from, const std::string& to) {
  std::string bytes = kWrittenFile;
  // The from text must occur in kWrittenFile: otherwise find gives npos and std::string::replace
  // throws std::out_of_range while the rows are being built.
  bytes.replace(bytes.find(from), from.size(), to);
  return bytes;
}

std::string WithLfOnly() {
  std::string bytes;
  for (const char c : std::string(kWrittenFile)) {
    // Dropping every CR leaves each line ending in a lone LF.
    if (c != '\r') bytes += c;
  }
  return bytes;
}

class SettingsFileRefusal : public ::testing::TestWithParam<TRefusedFile> {};

// For each row the append must throw, the message must start with the prefix that names the path
// and must contain Why, and the file must still hold exactly the bytes written.
TEST_P(SettingsFileRefusal, LeavesTheFileByteForByteAndSaysWhy) {
  const TRefusedFile& c = GetParam();
  TTempFolder folder;
  const std::string path = folder / "rules.qnz";
  WriteFile(path, c.Bytes);
  try {
    AppendToSettingsFile(path, TLayerKind::Objects, {"1->2"});
    // Reached only when the append returned without throwing.
    ADD_FAILURE() << "no failure";
  } catch (const Exception& e) {
    // rfind with position 0 only tries a match at the start, so 0 means the message begins with
    // the prefix.
    EXPECT_EQ(e.Message().rfind("Cannot add to \"" + path + "\": ", 0), 0u) << e.Message();
    EXPECT_NE(e.Message().find(c.Why), std::string::npos) << e.Message();
  }
  EXPECT_EQ(ReadFile(path), c.Bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileRefusal,
    ::testing::Values(
        TRefusedFile{"NoSettingsFile", "rules\r\n12->40\r\n", "it is not a settings file"},
        TRefusedFile{"Utf8Mark", std::string("\xEF\xBB\xBF") + kWrittenFile,
                     "it is written in UTF-8, and would be written back in the 8-bit code page"},
        TRefusedFile{"LfLineEnds", WithLfOnly(), "its lines do not all end in CR LF"},
        TRefusedFile{"NoLastLineEnd", Changed("<Effects>\r\n<END>\r\n", "<Effects>\r\n<END>"),
                     "its lines do not all end in CR LF"},
        TRefusedFile{"LineOutsideSections", Changed("<Floors>", "a note\r\n<Floors>"),
                     "line 6 (\"a note\") would not be written back as it is"},
        TRefusedFile{"TagInOtherCase", Changed("<Walls>", "<walls>"),
                     "line 8 (\"<walls>\") would not be written back"},
        TRefusedFile{"OtherVersion", Changed("Tolvane 1.20", "Tolvane 1.10"),
                     "line 2 (\"Tolvane 1.10\") would not be written back"},
        TRefusedFile{"SectionsOutOfOrder",
                     Changed("<Floors>\r\n<END>\r\n<Walls>\r\n3->7\r\n<END>\r\n",
                             "<Walls>\r\n3->7\r\n<END>\r\n<Floors>\r\n<END>\r\n"),
                     "line 6 (\"<Walls>\") would not be written back"},
        TRefusedFile{"LastSectionNotClosed", Changed("<Effects>\r\n<END>\r\n", "<Effects>\r\n"),
                     "it ends where line 14 would be \"<END>\""},
        TRefusedFile{"CharacterZero", Changed("12->40", std::string("12->40\0x", 8)),
                     "it holds a character 0"}),
    [](const ::testing::TestParamInfo<TRefusedFile>& info) { return info.param.Name; });

}  // namespace
}  // namespace tolvane
