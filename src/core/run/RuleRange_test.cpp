// Tests of range rules: their lines, and the ranges a layer refuses.
#include "run/RuleRange.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"

namespace tolvane {
namespace {

using TLines = std::vector<std::string>;

// A shift adds old minus First to NewNumber, while all to one gives every line the same new
// number.
TEST(RuleRange, ShiftAndAllToOneGiveOneLinePerOldNumber) {
  EXPECT_EQ(RuleRangeLines(TLayerKind::Objects, ParseRuleRange("2400-2402", "2500")),
            (TLines{"2400->2500", "2401->2501", "2402->2502"}));
  EXPECT_EQ(RuleRangeLines(TLayerKind::Floors, ParseRuleRange("9026-9028", "=101")),
            (TLines{"9026->101", "9027->101", "9028->101"}));
  EXPECT_EQ(RuleRangeLines(TLayerKind::Effects, ParseRuleRange("7", "=0")), (TLines{"7->0"}));
  // A shift down, and the layers' top numbers reached exactly.
  EXPECT_EQ(RuleRangeLines(TLayerKind::Walls, ParseRuleRange("254-255", "0")),
            (TLines{"254->0", "255->1"}));
  EXPECT_EQ(RuleRangeLines(TLayerKind::Regions, ParseRuleRange("0-1", "65534")),
            (TLines{"0->65534", "1->65535"}));
  // 2699 - 2400 + 1 = 300 old numbers, so 300 rules.
  EXPECT_EQ(ParseRuleRange("2400-2699", "2500").RuleCount(), 300);
  EXPECT_EQ(RuleCountText(300), "300 rules");
  EXPECT_EQ(RuleCountText(1), "1 rule");
}

// One refused case: the layer, the span and target as the console takes them, and the exact
// message expected.
struct TRefusal {
  TLayerKind Kind;
  const char* Span;
  const char* Target;
  const char* Message;
};

class RuleRangeRefusal : public ::testing::TestWithParam<TRefusal> {};

// Parsing and the layer check both run inside the try, so a failure from either one is caught; if
// no exception is thrown, the test fails.
TEST_P(RuleRangeRefusal, SaysWhy) {
  const TRefusal& c = GetParam();
  try {
    RuleRangeLines(c.Kind, ParseRuleRange(c.Span, c.Target));
    FAIL() << "no failure";
  } catch (const Exception& e) {
    // The message must match exactly, naming which number failed and the layer's range.
    EXPECT_EQ(e.Message(), c.Message);
  }
}

// Walls top out at 255 and objects at 65535. "-5-10" splits at its first dash, leaving empty text.
// A sign, "-1" or "+3", is refused, and 99999999999 overflows 32 bits. In "250-255" with "=256",
// both old numbers are valid, so the new number is named.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RuleRangeRefusal,
    ::testing::Values(
        TRefusal{TLayerKind::Objects, "65535-65536", "0",
                 "Old number 65536 is outside the numbers of the objects (0 to 65535)"},
        TRefusal{TLayerKind::Walls, "250-256", "=0",
                 "Old number 256 is outside the numbers of the walls (0 to 255)"},
        TRefusal{TLayerKind::Walls, "250-255", "=256",
                 "New number 256 is outside the numbers of the walls (0 to 255)"},
        // A shift whose last new number runs past the top.
        TRefusal{TLayerKind::Objects, "2400-2699", "65300",
                 "New number 65599 is outside the numbers of the objects (0 to 65535)"},
        TRefusal{TLayerKind::Floors, "20-10", "0",
                 "The first old number (20) is above the last (10)"},
        TRefusal{TLayerKind::Floors, "-5-10", "0", "\"\" is not a number"},
        TRefusal{TLayerKind::Floors, "5-10", "=-1", "\"-1\" is not a number"},
        TRefusal{TLayerKind::Floors, "5-x", "0", "\"x\" is not a number"},
        TRefusal{TLayerKind::Floors, "5-10", "+3", "\"+3\" is not a number"},
        TRefusal{TLayerKind::Floors, "5-99999999999", "0", "\"99999999999\" is not a number"}));

}  // namespace
}  // namespace tolvane
