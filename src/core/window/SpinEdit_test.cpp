// Tests of the number boxes' rules: value of any text, setting, stepping at the 32-bit ends.
#include "window/SpinEdit.h"

#include <gtest/gtest.h>

#include "testing/ScriptedViews.h"

namespace tolvane::testing {
namespace {

// Each case pairs a text with the value it should read as.
struct TValueCase {
  const char* Text;
  std::int32_t Value;
};

// The cases show that leading blanks are accepted and trailing ones are not. "$C" reads as
// hexadecimal 12, and 2147483648, one past the top, reads as 0 rather than clamping.
TEST(SpinEdit, ValueIsTheTextReadAsA32BitNumberOrZero) {
  const TValueCase cases[] = {
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"007", 7},
      {"$C", 12},
      {"  5", 5},
      {"5 ", 0},
      {"", 0},
      {"-", 0},
      {"1.5", 0},
      {"2147483648", 0},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"abc", 0},
  };
  TScriptedSpinEdit box;
  for (const TValueCase& c : cases) {
    // Each case replaces the text of the same box, so no earlier case affects the next.
    box.SetText(c.Text);
    EXPECT_EQ(box.Value(), c.Value) << '"' << c.Text << '"';
  }
}

// One SetValue raises exactly one change event, just as typing does.
TEST(SpinEdit, SettingWritesDecimalAndRaisesTheChangeEvent) {
  TScriptedSpinEdit box;
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  box.SetValue(-17);
  EXPECT_EQ(box.Text(), "-17");
  EXPECT_EQ(changes, 1);
}

// A new box has empty text, which reads as 0, so its first step down gives -1. At either end of
// the 32-bit range the step outward is refused and the text is left unchanged.
TEST(SpinEdit, StepsByOneWithinThe32BitRangeOnly) {
  TScriptedSpinEdit box;
  box.StepBy(-1);
  EXPECT_EQ(box.Text(), "-1");
  box.SetText("x");  // text that does not read steps from 0
  box.StepBy(1);
  EXPECT_EQ(box.Text(), "1");
  box.SetText("2147483647");
  EXPECT_FALSE(box.CanStepBy(1));
  EXPECT_TRUE(box.CanStepBy(-1));
  box.StepBy(1);
  EXPECT_EQ(box.Text(), "2147483647");
  box.SetText("-2147483648");
  EXPECT_FALSE(box.CanStepBy(-1));
  box.StepBy(-1);
  EXPECT_EQ(box.Text(), "-2147483648");
}

}  // namespace
}  // namespace tolvane::testing
