// Text-to-integer conversion: the accepted forms and the failures.
#include "base/IntConvert.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "testing/CaseNames.h"

namespace tolvane {
namespace {

// One accepted text and the value StrToInt must give for it.
struct TGoodCase {
  const char* Text;
  std::int32_t Value;
};

class IntConvertGood : public ::testing::TestWithParam<TGoodCase> {};

TEST_P(IntConvertGood, Converts) {
  EXPECT_EQ(StrToInt(GetParam().Text), GetParam().Value) << GetParam().Text;
}

// Covers every prefix, leading blanks and zeros, and both ends of the range; "$FFFFFFFF" and
// "$80000000" show hex read as a bit pattern, -1 and the minimum, written -2147483647 - 1 since
// 2147483648 is no int literal.
INSTANTIATE_TEST_SUITE_P(
    Forms, IntConvertGood,
    ::testing::Values(
        TGoodCase{"0", 0}, TGoodCase{"12", 12}, TGoodCase{" 12", 12}, TGoodCase{"   7", 7},
        TGoodCase{"+7", 7}, TGoodCase{"-7", -7}, TGoodCase{"007", 7}, TGoodCase{"$C", 12},
        TGoodCase{"x1f", 31}, TGoodCase{"X1F", 31}, TGoodCase{"0x1F", 31}, TGoodCase{"0X1F", 31},
        TGoodCase{"-$10", -16}, TGoodCase{"$FFFFFFFF", -1}, TGoodCase{"$000000001", 1},
        TGoodCase{"2147483647", 2147483647}, TGoodCase{"-2147483648", -2147483647 - 1},
        TGoodCase{"0000000000002147483647", 2147483647}, TGoodCase{"$80000000", -2147483647 - 1}),
    [](const auto& info) { return testing::TextCaseName(info.param.Text); });

class IntConvertBad : public ::testing::TestWithParam<const char*> {};

// Checks both entry points: TryStrToInt gives nothing, and StrToInt throws EConvertError quoting
// the text.
TEST_P(IntConvertBad, FailsWithConversionMessage) {
  const std::string text = GetParam();
  EXPECT_FALSE(TryStrToInt(text).has_value()) << text;
  try {
    StrToInt(text);
    // Reached only when StrToInt returned instead of throwing.
    FAIL() << "no failure for '" << text << "'";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "''" + text + "'' is not a valid integer value");
  }
}

// Trailing blank, tab and CR, one past each end of the range, nine significant hex digits, doubled
// signs, a blank after the sign and a sign after a prefix all fail.
INSTANTIATE_TEST_SUITE_P(Forms, IntConvertBad,
                         ::testing::Values("", " ", "+", "-", "$", "0x", "x", "1.5", "12a", "12 ",
                                           "\t12", "12\r", "2147483648", "-2147483649",
                                           "$100000000", "--1", "+-1", "- 1", "1 2", "$G", "0x-1",
                                           "99999999999999999999"),
                         [](const auto& info) { return testing::TextCaseName(info.param); });

TEST(IntConvert, EmptyTextMessageHasFourApostrophes) {
  // The empty text between the doubled apostrophes leaves four in a row.
  EXPECT_EQ(InvalidIntegerMessage(""), "'''' is not a valid integer value");
}

}  // namespace
}  // namespace tolvane
