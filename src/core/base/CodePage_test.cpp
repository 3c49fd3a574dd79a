// The Windows-1252 code page: round trip of every byte, encoding of characters it lacks.
#include "base/CodePage.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// All 256 byte values, zero included, go through decoding and then encoding. The whole string must
// come back equal, not just the printable range.
TEST(CodePage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

// The expected values are UTF-8 byte strings. 0x80 becomes the three bytes of U+20AC, while 0xE9
// becomes the two bytes of U+00E9, because that part of the page matches Latin-1.
TEST(CodePage, DecodesTheHighRangeAsWindows1252) {
  EXPECT_EQ(AnsiToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(AnsiToUtf8("\x9F"), "\xC5\xB8");      // Y with diaeresis
  EXPECT_EQ(AnsiToUtf8("\x81"), "\xC2\x81");      // undefined byte kept as U+0081
  EXPECT_EQ(AnsiToUtf8("\xE9"), "\xC3\xA9");      // e acute
}

struct TEncodeCase {
  const char* Name;
  const char* Utf8;
  const char* Ansi;
};

class CodePageEncode : public ::testing::TestWithParam<TEncodeCase> {};

// Each row pins one of the encoder's three outcomes: a character the page holds, a look-alike, or
// the default "?".
TEST_P(CodePageEncode, UsesTheCodePageALookAlikeOrAQuestionMark) {
  EXPECT_EQ(Utf8ToAnsi(GetParam().Utf8), GetParam().Ansi);
}

INSTANTIATE_TEST_SUITE_P(Characters, CodePageEncode,
                         ::testing::Values(TEncodeCase{"Ascii", "12->40", "12->40"},
                                           TEncodeCase{"EuroSign", "\xE2\x82\xAC", "\x80"},
                                           TEncodeCase{"SCaronIsInThePage", "\xC5\xA0", "\x8A"},
                                           TEncodeCase{"CCaronLStroke", "\xC4\x8C\xC5\x82", "Cl"},
                                           TEncodeCase{"ODoubleAcute", "\xC5\x91", "o"},
                                           TEncodeCase{"Hyphen", "\xE2\x80\x90", "-"},
                                           TEncodeCase{"CjkCharacter", "\xE6\x97\xA5", "?"},
                                           TEncodeCase{"Emoji", "\xF0\x9F\x98\x80", "?"},
                                           TEncodeCase{"InvalidUtf8",
                                                       "a\xFF"
                                                       "b",
                                                       "a?b"},
                                           TEncodeCase{"EncodedSurrogate", "\xED\xA0\x80", "???"}),
                         [](const ::testing::TestParamInfo<TEncodeCase>& info) {
                           return info.param.Name;
                         });

// The bad inputs are an overlong two-byte form, an overlong three-byte form, a truncated
// three-byte sequence, a value above U+10FFFF, and a lone continuation byte. Each must fail and
// leave pos at 0.
TEST(CodePage, NextUtf8RejectsOverlongAndTruncatedSequences) {
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xE2\x82", "\xF4\x90\x80\x80", "\x80"}) {
    std::size_t pos = 0;
    char32_t cp;
    EXPECT_FALSE(NextUtf8(bad, pos, cp)) << bad;
    EXPECT_EQ(pos, 0u);
  }
  // The valid case checks that a four-byte sequence moves pos by exactly 4 and yields U+1F600.
  std::size_t pos = 0;
  char32_t cp = 0;
  EXPECT_TRUE(NextUtf8("\xF0\x9F\x98\x80", pos, cp));
  EXPECT_EQ(cp, 0x1F600u);
  EXPECT_EQ(pos, 4u);
}

}  // namespace
}  // namespace tolvane
