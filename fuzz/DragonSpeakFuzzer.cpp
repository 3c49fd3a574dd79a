// Fuzz target of DragonSpeak scripts: the bytes of a script are read with swapping rules on
// every layer. The tokens told must be disjoint spans in order, each of its kind's bytes, on the
// line its offset gives; every finding on its line; the rewrite changes nothing but the digits
// of the safe parameters, and reads back as the same statements.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "dragonspeak/DsReader.h"
#include "dragonspeak/DsRenumbering.h"

namespace tolvane::fuzz {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t LineAt(const std::string& bytes, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset; ++i) line += bytes[i] == '\n' ? 1 : 0;
  return line;
}

// Checks each token against the bytes, and keeps the statements' shapes.
class TChecker : public IDsConsumer {
 public:
  explicit TChecker(const std::string& bytes) : FBytes(bytes) {}
  // FEnd is where the previous token ended, so a Begin below it means overlap or going back. End >
  // Begin rules out empty tokens, which also keeps the read of FBytes[token.Begin] below within
  // the script.
  void Token(const TDsToken& token) override {
    Check(token.Begin >= FEnd && token.End > token.Begin && token.End <= FBytes.size(),
          "tokens overlap or leave the script");
    const char first = FBytes[token.Begin];
    switch (token.Kind) {
      case TDsTokenKind::Number:
        for (std::size_t i = token.Begin; i < token.End; ++i)
          Check(IsDigit(FBytes[i]), "a number holds a non-digit");
        // A number must be maximal: the byte after it may not be a digit, so "123" can never be
        // told as "12".
        Check(token.End == FBytes.size() || !IsDigit(FBytes[token.End]), "a number cut short");
        break;
      case TDsTokenKind::Text:
        Check(first == '{', "a text not at a {");
        // A text counts as closed only when its last byte is a '}' that comes after its opening
        // '{'.
        Check(token.Closed == (FBytes[token.End - 1] == '}' && token.End - token.Begin > 1),
              "a text's end");
        break;
      case TDsTokenKind::Variable:
      case TDsTokenKind::Message:
        Check(first == (token.Kind == TDsTokenKind::Variable ? '%' : '~'), "a variable's sign");
        Check(token.End - token.Begin > 1, "a lone % or ~ taken");
        break;
    }
    // FLine is carried forward rather than recounted. Newlines in the gap since the last token are
    // added before the check, and newlines inside the token are added after it. For example, a
    // token ending at 10 and the next starting at 15 with a '\n' at 12 puts the next token one
    // line lower.
    FLine += static_cast<std::size_t>(
        std::count(FBytes.begin() + static_cast<std::ptrdiff_t>(FEnd),
                   FBytes.begin() + static_cast<std::ptrdiff_t>(token.Begin), '\n'));
    Check(token.Line == FLine, "a token on the wrong line");
    FLine += static_cast<std::size_t>(
        std::count(FBytes.begin() + static_cast<std::ptrdiff_t>(token.Begin),
                   FBytes.begin() + static_cast<std::ptrdiff_t>(token.End), '\n'));
    FEnd = token.End;
  }
  void Statement(const TDsStatement& statement) override {
    // The shape is the category token's offset, then '+' or '-' for InStep, then each parameter's
    // Kind. The offset part lets the first read's shapes be told apart, but it is cut off before
    // the comparison after the rewrite.
    std::string shape = std::to_string(statement.Category.Begin) + (statement.InStep ? "+" : "-");
    for (const TDsParameter& parameter : statement.Parameters) {
      shape += parameter.Kind;
      Check(parameter.Token.Begin > statement.Number.Begin, "a parameter before its head");
    }
    Shapes.push_back(shape);
  }
  std::vector<std::string> Shapes;

 private:
  // This is a reference, so the checker must not outlive the string it was built on.
  const std::string& FBytes;
  std::size_t FEnd = 0;
  std::size_t FLine = 1;
};

std::string WithoutDigits(const std::string& bytes) {
  std::string kept;
  for (const char c : bytes) {
    if (!IsDigit(c)) kept += c;
  }
  return kept;
}

}  // namespace
}  // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvane;
  using namespace tolvane::fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TChecker checker(bytes);
  TDsReader(bytes, checker).Read();

  TRuleLists lists;
  // Every layer gets the same swaps 1<->2 and 3<->0. The rule 7->60000 turns one digit into five,
  // so every later offset in a rewritten script moves by 4.
  for (TRuleList& list : lists.Lists) list = {"1->2", "2->1", "7->60000", "3->0", "0->3"};
  const TDsRenumbering renumbering(lists, bytes);
  std::size_t rewritten = 0;
  for (const TDsFinding& finding : renumbering.Findings()) {
    if (finding.Kind == TDsFindingKind::Rewritable) ++rewritten;
    // Only these two kinds are exempt from the check that a finding's line matches its Begin
    // offset.
    if (finding.Kind != TDsFindingKind::UnclosedText &&
        finding.Kind != TDsFindingKind::IndentedComment)
      Check(finding.Line == LineAt(bytes, finding.Begin), "a finding on the wrong line");
  }
  Check(rewritten == renumbering.RewriteCount(), "the rewrite count");
  const std::vector<std::string> lines = renumbering.Lines("s", false);
  // Lines gives one text line per finding, whatever the arguments.
  Check(lines.size() == renumbering.Findings().size(), "a finding without its line");

  const std::string input = PutFile("in.ds", bytes);
  const std::string output = PathOf("out.ds");
  // The rewrite works on file names, so the bytes go through in.ds and come back from out.ds.
  RewriteDsScript(lists, input, output);
  const std::string written = GetFile(output);
  // Dropping every digit from both sides shows that only numbers may differ. Other bytes must stay
  // the same and in the same order.
  Check(WithoutDigits(written) == WithoutDigits(bytes), "the rewrite changed more than digits");
  TChecker again(written);
  TDsReader(written, again).Read();
  Check(again.Shapes.size() == checker.Shapes.size(), "the rewrite reads as other statements");
  for (std::size_t i = 0; i < again.Shapes.size(); ++i) {
    const std::string& a = again.Shapes[i];
    const std::string& b = checker.Shapes[i];
    // Shapes are compared only from the first '+' or '-' on, since a longer number shifts the
    // category offsets kept before it.
    Check(a.substr(a.find_first_of("+-")) == b.substr(b.find_first_of("+-")),
          "the rewrite reads as other statements");
  }
  // Exactly in.ds and out.ds may remain, so any temporary file left by the rewrite raises the
  // count and fails.
  CheckNoStrayFiles(2);
  return 0;
}
