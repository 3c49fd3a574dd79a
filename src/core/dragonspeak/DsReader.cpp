// Reading a DragonSpeak script's statements from its token stream.
#include "dragonspeak/DsReader.h"

#include "dragonspeak/DsTokenizer.h"

namespace tolvane {

namespace {

// "the time is #:#": the one line whose parameters are written like a head.
bool TakesHeadLikeParameters(const TDsLine& line) {
  return line.Category == 0 && line.Number == 101;
}

// The tokenizer's tokens, each told to the consumer as it is taken.
class TToldTokens {
 public:
  TToldTokens(std::string_view script, IDsConsumer& consumer)
      : FTokenizer(script, consumer), FConsumer(consumer) {}
  // Every token, skipped ones too, reaches the consumer before the reader looks at it, so Token
  // calls follow the stream.
  bool Next(TDsToken& token) {
    if (!FTokenizer.Next(token)) return false;
    FConsumer.Token(token);
    return true;
  }

 private:
  TDsTokenizer FTokenizer;
  IDsConsumer& FConsumer;
};

bool IsNumber(const TDsToken& token) {
  return token.Kind == TDsTokenKind::Number;
}

}  // namespace

void TDsReader::Read() {
  TToldTokens tokens(FScript, FConsumer);
  TDsStatement statement;
  TDsToken token;
  bool have = tokens.Next(token);
  while (have) {
    if (!IsNumber(token)) {
      have = tokens.Next(token);
      continue;
    }
    statement.Category = token;
    // A category with no token after it ends the read without a statement.
    if (!(have = tokens.Next(token))) break;
    if (!IsNumber(token)) continue;  // the category alone is skipped; the token begins anew
    statement.Number = token;
    statement.Line = FindDsLine(statement.Category.Value, statement.Number.Value);
    statement.Parameters.clear();
    const bool headInStep = statement.Category.HeadLike;
    if (statement.Line == nullptr) {
      // An unknown line swallows tokens until a number written like a head, which stays in token
      // to begin the next statement.
      while ((have = tokens.Next(token)) && !(IsNumber(token) && token.HeadLike)) {
      }
      statement.Complete = true;
      statement.InStep = headInStep;
      FConsumer.Statement(statement);
      continue;
    }
    const std::string_view kinds = statement.Line->Kinds;
    const bool headLikeAllowed = TakesHeadLikeParameters(*statement.Line);
    bool parameterLikeHead = false;
    std::size_t place = 0;
    // place counts catalogue places, not tokens: under "xyO", (%spot) fills places 1 and 2, so 12
    // takes place 3 and two parameters are told.
    while (place < kinds.size() && (have = tokens.Next(token))) {
      TDsParameter parameter;
      parameter.Token = token;
      parameter.Place = static_cast<std::uint32_t>(place + 1);
      parameter.Kind = kinds[place];
      parameter.FillsXY = kinds[place] == 'x' && place + 1 < kinds.size() &&
                          kinds[place + 1] == 'y' && token.Kind == TDsTokenKind::Variable &&
                          token.Axis == 0 && !token.CommaAfter;
      place += parameter.FillsXY ? 2 : 1;
      if (IsNumber(token) && token.HeadLike && !headLikeAllowed) parameterLikeHead = true;
      statement.Parameters.push_back(parameter);
    }
    // Only a stream that ran out leaves a statement short; a complete one reads one more token to
    // judge the step, and the loop starts from that token.
    statement.Complete = place >= kinds.size();
    if (statement.Complete) have = tokens.Next(token);
    // Example: "(0:2) 7 5 4 9" reads 5 after 7, a number not written "c:n", so (0:2) is out of
    // step.
    statement.InStep = headInStep && statement.Complete && !parameterLikeHead &&
                       (!have || (IsNumber(token) && token.HeadLike));
    FConsumer.Statement(statement);
  }
}

}  // namespace tolvane
