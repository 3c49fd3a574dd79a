// The DragonSpeak reader: follows a script's token stream once, as the game reads it, and tells a
// consumer each token, each statement and each note as it comes.
#pragma once

#include <string_view>

#include "dragonspeak/DsStatement.h"

namespace tolvane {

// What a reader tells, in stream order for tokens and statements (a note may come while the
// statement before it is still being read). Each object is valid during the call only.
class IDsConsumer {
 public:
  virtual ~IDsConsumer() = default;
  virtual void Token(const TDsToken& /*token*/) {}
  virtual void Statement(const TDsStatement& /*statement*/) {}
  virtual void Note(const TDsNote& /*note*/) {}
};

// Reads a script's bytes (any bytes: no header, no footer, NUL bytes and unclosed texts are read
// as the game reads them) and never changes or copies them: every span it tells points into
// script, which the caller keeps. How it reads:
// - Lines end at LF. Line 1 beginning "DSPK" is the header. A line whose first character other
//   than a space or tab is "*" is a comment; the comment beginning "*Endtriggers*" is the footer,
//   and nothing after it is read.
// - The rest is a stream of numbers, texts, variables and message variables (TDsTokenKind); any
//   other character is ignored.
// - A statement is a category number, a line number, then as many parameters as the catalogue
//   gives the line, taken from the stream wherever they stand. A token where a statement should
//   begin that is not a number is skipped. A line the catalogue does not know takes every token
//   up to the next number written like a head ("c:n"), where reading goes on. A number variable
//   without ".x" or ".y" in an X place fills X and Y ("(%pos)", also "(%pos), or ..."), unless a
//   comma follows it inside the parentheses ("(%a, %b)").
// - A statement is in step when its head is written "c:n", it has all its parameters, none of
//   its number parameters is written like a head (but in (0:101), "the time is #:#"), and the
//   next token is a head written so too, or there is none.
class TDsReader {
 public:
  TDsReader(std::string_view script, IDsConsumer& consumer)
      : FScript(script), FConsumer(consumer) {}

  // Reads the whole script, telling the consumer as it goes.
  void Read();

 private:
  std::string_view FScript;
  IDsConsumer& FConsumer;
};

}  // namespace tolvane
