// The token stream of a DragonSpeak script: its numbers, texts and variables, with the comments,
// the header and everything after the footer left out.
#pragma once

#include <cstddef>
#include <string_view>

#include "dragonspeak/DsReader.h"

namespace tolvane {

// Splits a script into tokens, one ahead of the caller so that each token knows what stands
// between it and the next (TDsToken::HeadLike, CommaAfter). Notes go to the consumer as the
// tokenizer meets them. The script is the caller's and must outlive the tokenizer.
class TDsTokenizer {
 public:
  TDsTokenizer(std::string_view script, IDsConsumer& consumer);

  // The next token, or false at the end of the stream (the end of the script or its footer).
  bool Next(TDsToken& token);

 private:
  // What the bytes between two tokens hold.
  struct TGap {
    bool Comma = false;   // before any ")"
    bool Closed = false;  // a ")" was seen
    int Colons = 0;
    bool OnlyBlanksAndColons = true;
  };

  // Finds the token at or after the position; false at the end of the stream.
  bool Scan(TDsToken& token, TGap& gap);
  // At the start of a line: skips it when it is the header or a comment (true), stops the
  // stream at the footer.
  bool SkipLineStart(TGap& gap);
  void ScanNumber(TDsToken& token);
  void ScanText(TDsToken& token);
  void ScanName(TDsToken& token, TDsTokenKind kind);

  std::string_view FScript;
  IDsConsumer& FConsumer;
  std::size_t FPosition = 0;
  std::size_t FLine = 1;
  bool FEnded = false;
  TDsToken FAhead;
  bool FHasAhead = false;
};

}  // namespace tolvane
