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

}  // namespace
}  // namespace tolvane
