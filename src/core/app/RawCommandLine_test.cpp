// Table test of the raw command-line splitting.
#include "app/RawCommandLine.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace std::string_literals;

// One row of the table. Name becomes the test's suffix through the name generator passed to the
// instantiation, so it must hold only letters, digits and underscores. Line is the raw text given
// to SplitCommandLine, and Args is the exact list expected, argument 0 included.
struct TSplitCase {
  const char* Name;
  std::string Line;
  std::vector<std::string> Args;
};

// gtest finds this overload by argument-dependent lookup, so a failure message prints only the
// case name instead of the struct's raw bytes.
void PrintTo(const TSplitCase& c, std::ostream* out) {
  *out << c.Name;
}

class SplitCommandLineTest : public ::testing::TestWithParam<TSplitCase> {};

// Comparing whole vectors means both the number of arguments and their order must match.
TEST_P(SplitCommandLineTest, GivesArguments) {
  EXPECT_EQ(SplitCommandLine(GetParam().Line), GetParam().Args);
}

// Trace of EmptyArgumentEndsList: "a \"" first gives "a". The lone quote then opens a stretch that
// reaches the end with no characters in it, so the list stops there. NulEndsLine needs the s
// suffix so that the string keeps its embedded zero and the c after it reaches the splitter.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLineTest,
    ::testing::Values(TSplitCase{"Empty", "", {}}, TSplitCase{"OnlySeparators", " \t\r\n", {}},
                      TSplitCase{"Blanks", "prog  /s a.qnz", {"prog", "/s", "a.qnz"}},
                      TSplitCase{"ControlCharactersSeparate",
                                 "a\x01"
                                 "b\tc\x1F"
                                 "d",
                                 {"a", "b", "c", "d"}},
                      TSplitCase{"QuotedBlanks",
                                 "\"C:\\My Maps\\prog.exe\" \"my rules.qnz\"",
                                 {"C:\\My Maps\\prog.exe", "my rules.qnz"}},
                      TSplitCase{"QuotesInsideArgument", "a\"b c\"d e", {"ab cd", "e"}},
                      TSplitCase{"UnclosedQuoteRunsToEnd", "a \"b c", {"a", "b c"}},
                      TSplitCase{"EmptyPairSkipped", "a \"\" b", {"a", "b"}},
                      TSplitCase{"SeveralPairsSkipped", "a \"\"\"\" b", {"a", "b"}},
                      TSplitCase{"PairBeforeText", "a \"\"b", {"a", "b"}},
                      TSplitCase{"QuotedBlankIsAnArgument", "a \" \" b", {"a", " ", "b"}},
                      TSplitCase{"EmptyArgumentEndsList", "a \"", {"a"}},
                      TSplitCase{"NulEndsLine", "a b\0c"s, {"a", "b"}},
                      TSplitCase{"HighCharactersAreText", "caf\xC3\xA9 x", {"caf\xC3\xA9", "x"}}),
    [](const ::testing::TestParamInfo<TSplitCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace tolvane
