// Tests of the decoding of text files: marks, encodings, the code 0 and line ends, whole and in
// pieces.
#include "settings/LineDecoder.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace std::string_literals;

// One decoding case: the whole file's bytes and the lines DecodeLines must give for them.
struct TDecodeCase {
  const char* Name;
  // Cases whose bytes hold a code 0 use the s suffix, because a plain char literal would end at
  // the first 0 byte and the rest would be lost.
  std::string Bytes;
  std::vector<std::string> Lines;
};

// Each TDecodeCase from INSTANTIATE_TEST_SUITE_P runs both tests below.
class DecodeLinesTest : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(DecodeLinesTest, GivesLines) {
  // With pieceSize left at its default, the decoder is fed the whole file as one piece.
  EXPECT_EQ(DecodeLines(GetParam().Bytes), GetParam().Lines);
}

// Wherever a file's bytes are cut into pieces (inside a mark, a UTF-16 unit, a surrogate pair, a
// UTF-8 sequence or CR LF), the lines are the same.
TEST_P(DecodeLinesTest, GivesTheSameLinesInPieces) {
  const std::string& bytes = GetParam().Bytes;
  // Every piece size from 1 to the whole file is tried, so every cut point is met. For
  // "a\r\nb\r\n", size 2 gives "a\r" then "\nb", which splits a CR LF across two pieces. The
  // "Empty" case has size 0, so this loop never runs for it.
  for (std::size_t pieceSize = 1; pieceSize <= bytes.size(); ++pieceSize) {
    // Names the piece size that failed, since one test covers them all.
    EXPECT_EQ(DecodeLines(bytes, pieceSize), GetParam().Lines) << "pieces of " << pieceSize;
  }
}

// The generator lambda makes each case's Name the test's name, so every Name must be unique and a
// valid test name. "ShortFiles" has only two of the three UTF-8 mark bytes, so the decoder reads
// them as Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeLinesTest,
    ::testing::Values(
        TDecodeCase{"Empty", "", {}}, TDecodeCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        TDecodeCase{"LfOnly", "a\nb\n", {"a", "b"}}, TDecodeCase{"CrOnly", "a\rb\r", {"a", "b"}},
        TDecodeCase{"NoBreakAtEnd", "a\r\nb", {"a", "b"}},
        TDecodeCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
        TDecodeCase{"EmptyLinesKept", "\r\n\r\n", {"", ""}},
        TDecodeCase{"BlanksKept", " a \t\r\n", {" a \t"}},
        TDecodeCase{"Windows1252", "\xE9\x80\x81\r\n", {"\xC3\xA9\xE2\x82\xAC\xC2\x81"}},
        TDecodeCase{"NulEndsAnsiText", "a\r\nb\0c\r\nd"s, {"a", "b"}},
        TDecodeCase{"Utf8Mark",
                    "\xEF\xBB\xBF\xC3\xA9\r\n\xF0\x9F\x98\x80",
                    {"\xC3\xA9", "\xF0\x9F\x98\x80"}},
        TDecodeCase{"Utf8InvalidMakesAllEmpty", "\xEF\xBB\xBFQUENZ1\r\n\xE9\r\n", {}},
        TDecodeCase{"Utf8OverlongMakesAllEmpty",
                    "\xEF\xBB\xBF"
                    "a\xC0\xAF",
                    {}},
        TDecodeCase{"Utf8InvalidAfterNulStillEmpty",
                    "\xEF\xBB\xBF"
                    "a\0\xFF"s,
                    {}},
        TDecodeCase{"NulEndsUtf8Text",
                    "\xEF\xBB\xBF"
                    "a\nb\0c"s,
                    {"a", "b"}},
        TDecodeCase{"Utf16Le",
                    "\xFF\xFE"
                    "a\0\r\0\n\0\xE9\0\xAC\x20"s,
                    {"a", "\xC3\xA9\xE2\x82\xAC"}},
        TDecodeCase{"Utf16Be", "\xFE\xFF\0a\0\n\0\xE9"s, {"a", "\xC3\xA9"}},
        TDecodeCase{"Utf16SurrogatePair", "\xFF\xFE\x3D\xD8\x00\xDE"s, {"\xF0\x9F\x98\x80"}},
        TDecodeCase{"Utf16LoneSurrogate", "\xFE\xFF\xD8\x3D\0x"s, {"\xEF\xBF\xBDx"}},
        TDecodeCase{"Utf16NulEndsText",
                    "\xFF\xFE"
                    "a\0\0\0b\0"s,
                    {"a"}},
        TDecodeCase{"Utf16OddByteDropped",
                    "\xFF\xFE"
                    "a\0b"s,
                    {"a"}},
        TDecodeCase{"Utf16HighSurrogateAtEnd",
                    "\xFF\xFE"
                    "a\0\x3D\xD8"s,
                    {"a\xEF\xBF\xBD"}},
        TDecodeCase{"Utf16CrLf",
                    "\xFF\xFE"
                    "a\0\r\0\n\0\r\0b\0"s,
                    {"a", "", "b"}},
        TDecodeCase{"Utf8CutAtTheEnd",
                    "\xEF\xBB\xBF"
                    "a\r\n\xE2\x82",
                    {}},
        TDecodeCase{"ShortFiles", "\xEF\xBB", {"\xC3\xAF\xC2\xBB"}},
        TDecodeCase{"Utf16MarkAlone", "\xFF\xFE", {}},
        TDecodeCase{"CrAtTheEnd", "a\r\r", {"a", ""}}),
    [](const ::testing::TestParamInfo<TDecodeCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace tolvane
