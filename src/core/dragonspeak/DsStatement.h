// What the DragonSpeak reader finds in a script: tokens, statements and the reader's notes, each
// with the byte span and line it came from, so that a consumer can keep or rewrite every byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dragonspeak/DsCatalogue.h"

namespace tolvane {

enum class TDsTokenKind {
  Number,    // a run of ASCII digits
  Text,      // "{...}", up to the next "}" (or the end of the file where none follows)
  Variable,  // "%name", optionally ".x" or ".y"
  Message,   // "~name"
};

// One token of a script's stream. Begin and End are byte offsets into the script (End one past
// the last byte); Line counts LF-ended lines from 1 and is the line of the token's first byte.
struct TDsToken {
  // The value of a number too large for 32 bits.
  static constexpr std::uint32_t kHuge = 0xFFFFFFFF;

  TDsTokenKind Kind = TDsTokenKind::Number;
  std::size_t Begin = 0;
  std::size_t End = 0;
  std::size_t Line = 0;
  // A number's value (kHuge when it does not fit 32 bits); 0 for other tokens.
  std::uint32_t Value = 0;
  // A number written like a statement's head: followed by ":" and a number, with only spaces or
  // tabs around the colon ("0:3", "0 : 3").
  bool HeadLike = false;
  // A "," stands between this token and the next one, before any ")".
  bool CommaAfter = false;
  // A variable's ".x" or ".y" ('x' or 'y', either case written), else 0.
  char Axis = 0;
  // A text that has its closing "}".
  bool Closed = true;
};

// One parameter of a statement: the token that fills it, the catalogue's kind letter for its
// place and its place (from 1; a position counts two). A variable without ".x" or ".y" in an X
// place fills X and Y (FillsXY) unless a comma follows it.
struct TDsParameter {
  TDsToken Token;
  std::uint32_t Place = 0;
  char Kind = 'n';
  bool FillsXY = false;
};

// One statement: its head (category and line number tokens), the catalogue's line (null for a
// line the game does not know, whose tokens up to the next head are taken and not read), its
// parameters in stream order and whether it was read in step (see TDsReader).
struct TDsStatement {
  TDsToken Category;
  TDsToken Number;
  const TDsLine* Line = nullptr;
  std::vector<TDsParameter> Parameters;
  // Every parameter the line has was found before the end of the stream.
  bool Complete = false;
  bool InStep = false;
};

// What the reader notes about a script whatever the rules.
enum class TDsNoteKind {
  IndentedComment,  // a comment after spaces or tabs that holds digits, "{", "%" or "~"
  UnclosedText,     // a "{" without its "}"
};

struct TDsNote {
  TDsNoteKind Kind = TDsNoteKind::IndentedComment;
  std::size_t Line = 0;
  std::size_t Offset = 0;  // of the comment's line, or of the "{"
};

}  // namespace tolvane
