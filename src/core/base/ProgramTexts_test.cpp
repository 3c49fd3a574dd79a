// The error box's full-stop rule and the message of a failure.
#include "base/ProgramTexts.h"

#include <gtest/gtest.h>

#include <new>
#include <utility>
#include <vector>

#include "base/Exceptions.h"

namespace tolvane {
namespace {

TEST(ProgramTextsTest, ErrorBoxTextAppendsPeriodAfterHigherCharacters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Stream write error", "Stream write error."},
      {"''x'' is not a valid integer value", "''x'' is not a valid integer value."},
      {"Map appears to be encrypted!", "Map appears to be encrypted!"},
      {"Too much data read, bad header?", "Too much data read, bad header?."},
      {"ends in a period.", "ends in a period."},
      {"ends in a slash/", "ends in a slash/."},
      {"ends in a hyphen-", "ends in a hyphen-"},
      {"caf\xC3\xA9", "caf\xC3\xA9."},
      {"", ""},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

TEST(ProgramTextsTest, FailureMessageTellsOutOfMemoryAsSuch) {
  EXPECT_EQ(FailureMessage(std::bad_alloc()), "Out of memory");
  EXPECT_EQ(FailureMessage(std::bad_array_new_length()), "Out of memory");
  EXPECT_EQ(FailureMessage(EWriteError("Stream write error")), "Stream write error");
  EXPECT_EQ(ErrorBoxText(FailureMessage(std::bad_alloc())), "Out of memory.");
}

// A name that would break a line or garble the output is shown escaped, the whole text with it;
// every other text stays byte for byte, backslashes of Windows paths included.
TEST(ProgramTextsTest, ShownTextEscapesOnlyWhatCannotBeShown) {
  const std::pair<std::string, std::string> cases[] = {
      {"in.map", "in.map"},
      {"C:\\maps\\caf\xC3\xA9 \xE2\x82\xAC.map", "C:\\maps\\caf\xC3\xA9 \xE2\x82\xAC.map"},
      {"a\nb.map", "a\\nb.map"},
      {"a\r\nb.map", "a\\r\\nb.map"},
      {"C:\\new\nmap", "C:\\\\new\\nmap"},
      {"caf\xE9.map", "caf\\xE9.map"},                   // Latin-1, no UTF-8
      {"\xC3\xA9\xC3", "\xC3\xA9\\xC3"},                 // cut short
      {"tab\there \x1B[31m", "tab\\x09here \\x1B[31m"},  // control characters
      {"del\x7F c1\xC2\x85", "del\\x7F c1\\xC2\\x85"},   // DEL, a C1 control
      {"", ""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(ShownText(text), shown) << shown;
}

}  // namespace
}  // namespace tolvane
