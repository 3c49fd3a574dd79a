// Name=value access on text-line lists.
#include "base/StringList.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(StringList, ValueFindsFirstLineByNameWithoutRegardToCase) {
  TStringList list({"MAP V01.40 Furcadia", "Width=3", "width=9", "noeq", "a=b=c", " height=4"});
  EXPECT_EQ(list.Value("width"), "3");
  EXPECT_EQ(list.Value("WIDTH"), "3");
  EXPECT_EQ(list.Value("a"), "b=c");
  EXPECT_EQ(list.Value("height"), "");  // the name holds a leading blank
  EXPECT_EQ(list.Value(" height"), "4");
  EXPECT_EQ(list.Value("noeq"), "");  // a line without "=" has no name
  EXPECT_EQ(list.Value("missing"), "");
  EXPECT_EQ(list.IndexOfName("missing"), -1);
}

TEST(StringList, ValueKeepsBlanksAndCarriageReturns) {
  TStringList list({"noload= 0", "width=3\r"});
  EXPECT_EQ(list.Value("noload"), " 0");
  EXPECT_EQ(list.Value("width"), "3\r");
}

TEST(StringList, SetValueReplacesInPlaceOrAppends) {
  TStringList list({"12->40=1", "7->9=4"});
  list.SetValue("7->9", "5");
  list.SetValue("3->4", "1");
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"12->40=1", "7->9=5", "3->4=1"}));
}

TEST(StringList, SameTextAsciiFoldsOnlyAsciiLetters) {
  EXPECT_TRUE(SameTextAscii("<Objects>", "<OBJECTS>"));
  EXPECT_FALSE(SameTextAscii("\xC3\xA9", "\xC3\x89"));  // é and É are not ASCII
  EXPECT_FALSE(SameTextAscii("ab", "abc"));
}

}  // namespace
}  // namespace tolvane
