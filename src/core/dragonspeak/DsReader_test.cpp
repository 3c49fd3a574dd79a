// The reader's cases, one row each: a script and what the reader tells of it.
#include "dragonspeak/DsReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

// Tells each statement as "c:n KIND=bytes@line ...", with "unknown", "short" (parameters
// missing) and "out of step" where they apply, and each note as "note comment@line" or
// "note text@line".
class TTrace : public IDsConsumer {
 public:
  explicit TTrace(std::string_view script) : FScript(script) {}
  void Statement(const TDsStatement& statement) override {
    // Tokens print as their bytes as written, so "(0 : 3)" prints 0:3 and "012" stays 012.
    std::string text = Bytes(statement.Category) + ":" + Bytes(statement.Number);
    for (const TDsParameter& parameter : statement.Parameters) {
      // A filled X and Y prints as one "xy=" parameter, and each parameter carries its own line,
      // so a statement over lines shows where each piece stands.
      text += " " + std::string(1, parameter.Kind) + (parameter.FillsXY ? "y" : "") + "=" +
              Bytes(parameter.Token) + "@" + std::to_string(parameter.Token.Line);
    }
    // The tags come in this order, so a statement missing parameters reads "short out of step".
    if (statement.Line == nullptr) text += " unknown";
    if (!statement.Complete) text += " short";
    if (!statement.InStep) text += " out of step";
    FLines.push_back(text);
  }
  void Note(const TDsNote& note) override {
    FLines.push_back(std::string("note ") +
                     (note.Kind == TDsNoteKind::IndentedComment ? "comment@" : "text@") +
                     std::to_string(note.Line));
  }
  std::vector<std::string> FLines;

 private:
  std::string Bytes(const TDsToken& token) const {
    // Begin and End are byte offsets, so a text over lines prints with its line feeds.
    return std::string(FScript.substr(token.Begin, token.End - token.Begin));
  }
  std::string_view FScript;
};

struct TReadingCase {
  const char* Name;
  std::string Script;
  std::vector<std::string> Told;
};

// Prints only the name, so gtest messages about a row stay short.
std::ostream& operator<<(std::ostream& out, const TReadingCase& row) {
  return out << row.Name;
}

class DsReading : public ::testing::TestWithParam<TReadingCase> {};

TEST_P(DsReading, TellsTheStatementsAsTheGameReadsThem) {
  const TReadingCase& row = GetParam();
  TTrace trace(row.Script);
  // The reader gets the same script the trace slices, so every span it tells indexes FScript.
  TDsReader(row.Script, trace).Read();
  EXPECT_EQ(trace.FLines, row.Told);
}

// In ProseDigitMakesAnUnknownLine the 2 of "Verse2" becomes a category and the 0 of (0:3) its
// number; (2:0) is unknown, so it swallows 3 and 12 and reading resumes in step at (5:4). In
// NumberParameterWrittenLikeAHead the 5 of 7:5 likewise becomes a category with the 5 of (5:4) as
// its number.
const TReadingCase kReadingCases[] = {
    {"EditorForm",
     "DSPK V04.00 Furcadia\r\n(0:3) When somebody moves into object type 262,\r\n"
     "    (5:4) place object type 159.\r\n*Endtriggers* 8888 *Endtriggers*\r\n",
     {"0:3 O=262@2", "5:4 O=159@3"}},
    {"ShortFormTwoStatementsOnOneLine",
     "0:3 262 3:2 28,91 5:4 159\n",
     {"0:3 O=262@1", "3:2 x=28@1 y=91@1", "5:4 O=159@1"}},
    {"OneStatementOverTwoLines",
     "(0:3) When somebody moves into object type\n    12,\n(5:4) place object type 14.\n",
     {"0:3 O=12@2", "5:4 O=14@3"}},
    {"SpacesAroundTheHeadsColon", "(0 : 3) 12 (5\t:4) 14\n", {"0:3 O=12@1", "5:4 O=14@1"}},
    {"PositionVariableFillsXAndY",
     "(1:1013) and position (%spot) is object type 12,\n(5:4) 13\n",
     {"1:1013 xy=%spot@1 O=12@1", "5:4 O=13@2"}},
    {"TwoVariablesFillXThenY",
     "(1:1013) and position (%a, %b) is object type 12,\n(5:4) 13\n",
     {"1:1013 x=%a@1 y=%b@1 O=12@1", "5:4 O=13@2"}},
    {"CommaAfterTheParenthesesIsNoSecondVariable",
     "(5:15) move the furre to (%pos), or nearby.\n(0:3) 12\n",
     {"5:15 xy=%pos@1", "0:3 O=12@2"}},
    {"VariableWithAnAxisFillsX",
     "(1:1013) (%a.x %a.Y) 12\n(5:4) 13\n",
     {"1:1013 x=%a.x@1 y=%a.Y@1 O=12@1", "5:4 O=13@2"}},
    {"ProseDigitMakesAnUnknownLine",
     "(0:29) When someone moves into effect overlay 2,\n    The fountain sang \"Verse2\" here\n"
     "(0:3) When somebody moves into object type 12,\n    (5:4) place object type 12.\n",
     {"0:29 E=2@1 out of step", "2:0 unknown out of step", "5:4 O=12@4"}},
    {"DigitsInATextAreNotRead",
     "(5:200) emit message {Object 12 lies on floor 7} to the furre.\n(0:2) 7\n",
     {"5:200 s={Object 12 lies on floor 7}@1", "0:2 F=7@2"}},
    {"TextOverLines",
     "(5:200) {a\n* 12\n3:4} (0:2) 7\n",
     {"5:200 s={a\n* 12\n3:4}@1", "0:2 F=7@3"}},
    {"DigitsInACommentAreNotRead",
     "* Object 12 in this comment\n(0:2) 7\n  ** indented, floor 7\n(5:4) 8\n  * plain words\n",
     {"note comment@3", "0:2 F=7@2", "5:4 O=8@4"}},
    {"NothingAfterTheFooterIsRead",
     "(0:2) 7\n*Endtriggers* 8888 *Endtriggers*\nobject 12 at 42,31 (5:4) 9\n",
     {"0:2 F=7@1"}},
    {"NumberParameterWrittenLikeAHead",
     "(0:2) 7:5 (5:4) 9\n",
     {"0:2 F=7@1 out of step", "5:5 O=4@1 O=9@1 out of step"}},
    {"TheTimeIsWrittenLikeAHead",
     "(0:101) the time is 12:30\n(0:2) 7\n",
     {"0:101 n=12@1 n=30@1", "0:2 F=7@2"}},
    {"NextHeadNotWrittenCN", "(0:2) 7 5 4 9\n", {"0:2 F=7@1 out of step", "5:4 O=9@1 out of step"}},
    {"TokensBeforeAHeadAreSkipped", "{hello} %x (0:2) 7\n", {"0:2 F=7@1"}},
    {"UnknownLineTakesTokensUpToTheNextHead",
     "(0:9999) 1 2 {t} 3\n(0:2) 7\n",
     {"0:9999 unknown", "0:2 F=7@2"}},
    {"MissingParametersAtTheEnd", "(0:3)\n", {"0:3 short out of step"}},
    {"NoHeaderNoFooter", "(0:2) 7", {"0:2 F=7@1"}},
    {"HeaderIsOnlyTheFirstLine", "DSPK 1:2\nDSPK (0:2) 7\n", {"0:2 F=7@2"}},
    {"UnclosedText",
     "(5:200) {never closed\n(0:2) 7\n",
     {"note text@1", "5:200 s={never closed\n(0:2) 7\n@1"}},
    {"NulBytes", std::string("(0:2)\0 7\0\n(5:4) 9", 17), {"0:2 F=7@1", "5:4 O=9@2"}},
    {"LeadingZeros", "(0:3) 012\n", {"0:3 O=012@1"}},
    {"LonePercentAndTildeAreIgnored", "(0:3) % ~ 12\n", {"0:3 O=12@1"}},
    {"Empty", "", {}},
};

// The row names become test names, so each must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, DsReading, ::testing::ValuesIn(kReadingCases),
                         [](const ::testing::TestParamInfo<TReadingCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST(DsCatalogue, HoldsEveryLineOfTheGame) {
  // 895 is the catalogue's size; (1:1013) with kinds "xyO" is the line the position rows use.
  EXPECT_EQ(DsLineCount(), 895u);
  ASSERT_NE(FindDsLine(1, 1013), nullptr);
  EXPECT_EQ(FindDsLine(1, 1013)->Kinds, "xyO");
  ASSERT_NE(FindDsLine(5, 380), nullptr);
  EXPECT_EQ(FindDsLine(5, 380)->Care, TDsCare::Copy);
  EXPECT_EQ(FindDsLine(5, 380)->CareLayer, TLayerKind::Floors);
  // (0:0) is known with no parameters while (2:0) is not, which is why the prose row reads (2:0)
  // as unknown.
  EXPECT_EQ(FindDsLine(0, 0)->Kinds, "");
  EXPECT_EQ(FindDsLine(2, 0), nullptr);
}

}  // namespace
}  // namespace tolvane
