// Splitting a DragonSpeak script into tokens.
#include "dragonspeak/DsTokenizer.h"

#include <array>
#include <cstdint>

namespace tolvane {

namespace {

// Both are matched by prefix only: the header at offset 0, and the footer as a comment line's
// first bytes.
constexpr std::string_view kHeaderStart = "DSPK";
constexpr std::string_view kFooterStart = "*Endtriggers*";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
// A "%" or "~" starts a token only when one of these ASCII bytes follows it directly.
bool IsNameChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// What a byte is to the tokenizer.
enum class TCharClass : std::uint8_t {
  Plain,  // ignored, and breaks a head's "c:n"
  Blank,
  Digit,
  OpenBrace,
  Sign,  // "%" or "~"
  Colon,
  Comma,
  CloseParenthesis,
  LineEnd,
};

// The zero-initialised array starts every byte as Plain, the first enumerator. So '\r', '(', '*',
// letters and bytes 128-255 all stay Plain.
constexpr std::array<TCharClass, 256> MakeClasses() {
  std::array<TCharClass, 256> classes{};
  for (int c = '0'; c <= '9'; ++c) classes[static_cast<std::size_t>(c)] = TCharClass::Digit;
  classes[' '] = classes['\t'] = TCharClass::Blank;
  classes['{'] = TCharClass::OpenBrace;
  classes['%'] = classes['~'] = TCharClass::Sign;
  classes[':'] = TCharClass::Colon;
  classes[','] = TCharClass::Comma;
  classes[')'] = TCharClass::CloseParenthesis;
  classes['\n'] = TCharClass::LineEnd;
  return classes;
}
constexpr std::array<TCharClass, 256> kClasses = MakeClasses();

TCharClass ClassOf(char c) {
  return kClasses[static_cast<unsigned char>(c)];
}

}  // namespace

// The first token is scanned ahead so that Next can always see past the token it returns. The gap
// before the first token is dropped.
TDsTokenizer::TDsTokenizer(std::string_view script, IDsConsumer& consumer)
    : FScript(script), FConsumer(consumer) {
  TGap gap;
  FHasAhead = Scan(FAhead, gap);
}

// The ahead token is handed out and the next one scanned; the gap between them sets both flags.
// For "0 : 3" the gap holds one colon and blanks, so 0 is HeadLike. For "0::3" (two colons) or
// "0x:3" (a Plain byte) it is not.
bool TDsTokenizer::Next(TDsToken& token) {
  if (!FHasAhead) return false;
  token = FAhead;
  TGap gap;
  FHasAhead = Scan(FAhead, gap);
  token.CommaAfter = gap.Comma;
  token.HeadLike = token.Kind == TDsTokenKind::Number && FHasAhead &&
                   FAhead.Kind == TDsTokenKind::Number && gap.Colons == 1 &&
                   gap.OnlyBlanksAndColons;
  return true;
}

// Each pass skips a header or comment line, skips a Plain run, returns a token, or records one
// byte in gap and moves on. Once the footer sets FEnded, every later call returns false.
bool TDsTokenizer::Scan(TDsToken& token, TGap& gap) {
  const std::size_t size = FScript.size();
  const char* const bytes = FScript.data();
  while (!FEnded && FPosition < size) {
    // A line start is offset 0 or the byte after '\n'. Only there are the header, comments and the
    // footer recognised.
    if ((FPosition == 0 || bytes[FPosition - 1] == '\n') && SkipLineStart(gap)) continue;
    const char c = bytes[FPosition];
    switch (ClassOf(c)) {
      case TCharClass::Plain:
        // Most of a script is wording: its run is skipped at once.
        gap.OnlyBlanksAndColons = false;
        do {
          ++FPosition;
        } while (FPosition < size && ClassOf(bytes[FPosition]) == TCharClass::Plain);
        continue;
      case TCharClass::Blank:
        break;
      case TCharClass::Digit:
        token = TDsToken();
        token.Begin = FPosition;
        token.Line = FLine;
        ScanNumber(token);
        return true;
      case TCharClass::OpenBrace:
        token = TDsToken();
        token.Begin = FPosition;
        token.Line = FLine;
        ScanText(token);
        return true;
      case TCharClass::Sign:
        if (FPosition + 1 < size && IsNameChar(bytes[FPosition + 1])) {
          token = TDsToken();
          token.Begin = FPosition;
          token.Line = FLine;
          ScanName(token, c == '%' ? TDsTokenKind::Variable : TDsTokenKind::Message);
          return true;
        }
        // A lone sign is no token, and it keeps two numbers around it from reading as a head.
        gap.OnlyBlanksAndColons = false;
        break;
      case TCharClass::Colon:
        ++gap.Colons;
        break;
      case TCharClass::Comma:
        // A comma inside the position's parentheses: "(%a, %b)", not "(%a), or".
        if (!gap.Closed) gap.Comma = true;
        gap.OnlyBlanksAndColons = false;
        break;
      case TCharClass::CloseParenthesis:
        gap.Closed = true;
        gap.OnlyBlanksAndColons = false;
        break;
      // Only '\n' counts a line. '\r' is Plain, so a CRLF line counts once.
      case TCharClass::LineEnd:
        ++FLine;
        gap.OnlyBlanksAndColons = false;
        break;
    }
    ++FPosition;
  }
  return false;
}

// Returns false without moving for any line that is neither the header (offset 0, starting "DSPK")
// nor a comment (first non-blank byte '*').
bool TDsTokenizer::SkipLineStart(TGap& gap) {
  const std::size_t size = FScript.size();
  std::size_t first = FPosition;
  while (first < size && IsBlank(FScript[first])) ++first;
  const bool header = FPosition == 0 && FScript.substr(0, kHeaderStart.size()) == kHeaderStart;
  // Most lines are statements: their end is looked for only on a comment or the header.
  if (!header && (first == size || FScript[first] != '*')) return false;
  std::size_t end = FScript.find('\n', FPosition);
  if (end == std::string_view::npos) end = size;
  gap.OnlyBlanksAndColons = false;
  if (!header) {
    const std::string_view comment = FScript.substr(first, end - first);
    // Leading blanks are allowed before "*Endtriggers*". Nothing after it is tokenised.
    if (comment.substr(0, kFooterStart.size()) == kFooterStart) {
      FEnded = true;
      return true;
    }
    // The note is given only for an indented comment holding digits, "{", "%" or "~". Its offset
    // is the line's start, not the '*'.
    if (first > FPosition && comment.find_first_of("0123456789{%~") != std::string_view::npos)
      FConsumer.Note({TDsNoteKind::IndentedComment, FLine, FPosition});
  }
  FPosition = end;
  // The comment's '\n' is consumed here, so the loop sees the next line as a line start. A last
  // line without '\n' adds no line.
  if (FPosition < size) {
    ++FPosition;
    ++FLine;
  }
  return true;
}

// The value saturates at kHuge. Clamping after each digit keeps the 64-bit sum small, so
// "99999999999" gives 0xFFFFFFFF without overflow, the same Value as "4294967295".
void TDsTokenizer::ScanNumber(TDsToken& token) {
  std::uint64_t value = 0;
  while (FPosition < FScript.size() && IsDigit(FScript[FPosition])) {
    value = value * 10 + static_cast<std::uint64_t>(FScript[FPosition] - '0');
    if (value > TDsToken::kHuge) value = TDsToken::kHuge;
    ++FPosition;
  }
  token.Kind = TDsTokenKind::Number;
  token.Value = static_cast<std::uint32_t>(value);
  token.End = FPosition;
}

// A text runs to the first "}" after its "{" and may span lines. Newlines inside it are counted so
// later tokens keep the right Line, while the token's own Line is the "{" line. With no "}" the
// text takes the rest of the script and a note is given.
void TDsTokenizer::ScanText(TDsToken& token) {
  token.Kind = TDsTokenKind::Text;
  const std::size_t close = FScript.find('}', FPosition + 1);
  const std::size_t end = close == std::string_view::npos ? FScript.size() : close + 1;
  for (std::size_t i = FPosition; i < end; ++i) {
    if (FScript[i] == '\n') ++FLine;
  }
  if (close == std::string_view::npos) {
    token.Closed = false;
    FConsumer.Note({TDsNoteKind::UnclosedText, token.Line, token.Begin});
  }
  FPosition = end;
  token.End = end;
}

// ".x" or ".y" is taken only when no name byte follows it. So "%p.X" gets Axis 'x', while "%p.xy"
// ends after "p" with Axis 0.
void TDsTokenizer::ScanName(TDsToken& token, TDsTokenKind kind) {
  token.Kind = kind;
  ++FPosition;
  while (FPosition < FScript.size() && IsNameChar(FScript[FPosition])) ++FPosition;
  const std::size_t size = FScript.size();
  if (kind == TDsTokenKind::Variable && FPosition + 1 < size && FScript[FPosition] == '.') {
    const char axis = FScript[FPosition + 1];
    const bool followed = FPosition + 2 < size && IsNameChar(FScript[FPosition + 2]);
    if ((axis == 'x' || axis == 'X' || axis == 'y' || axis == 'Y') && !followed) {
      token.Axis = axis == 'x' || axis == 'X' ? 'x' : 'y';
      FPosition += 2;
    }
  }
  token.End = FPosition;
}

}  // namespace tolvane
