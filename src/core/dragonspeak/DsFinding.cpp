// The text of a DragonSpeak finding.
#include "dragonspeak/DsFinding.h"

#include <charconv>

namespace tolvane {

namespace {

// The digits of a number token without its leading zeros ("012" is 12).
std::string_view NumberText(std::string_view script, std::size_t begin, std::size_t end) {
  while (end - begin > 1 && script[begin] == '0') ++begin;
  // The loop stops with one byte left, so "000" gives "0" and not an empty view; an empty span
  // comes back empty.
  return script.substr(begin, end - begin);
}

// Appends the parts of a line, each a text or a number, without a string between.
class TLine {
 public:
  // Every append goes straight into the caller's string, so a temporary TLine and a later one on
  // the same string continue one line, as AppendDsFindingLine does.
  explicit TLine(std::string& out) : FOut(out) {}
  TLine& operator<<(std::string_view text) {
    FOut.append(text);
    return *this;
  }
  // Without this overload a char would convert to std::uint32_t and print as its code, so '('
  // would come out as digits.
  TLine& operator<<(char c) {
    FOut += c;
    return *this;
  }
  TLine& operator<<(std::uint32_t number) {
    // A std::uint32_t has at most 10 digits, so 16 bytes always hold it; ptr minus digits is the
    // count written, 5 for 50000.
    char digits[16];
    FOut.append(digits, static_cast<std::size_t>(
                            std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
    return *this;
  }

 private:
  std::string& FOut;
};

// What a finding says, after "warning: " or "note: ".
void AppendText(std::string& out, std::string_view script, const TDsFinding& f) {
  TLine line(out);
  const std::string_view layer = LayerWord(f.Layer);
  const std::string_view category = NumberText(script, f.CategoryBegin, f.CategoryEnd);
  const std::string_view number = NumberText(script, f.NumberBegin, f.NumberEnd);
  // old is the parameter's digits without leading zeros; a NotANumber finding reads the raw bytes
  // instead.
  const std::string_view old = NumberText(script, f.Begin, f.End);
  const auto head = [&] { line << '(' << category << ':' << number << ')'; };
  // Place is a byte, so it is widened to print as digits through the number overload.
  const auto place = [&] { line << " parameter " << std::uint32_t{f.Place}; };
  const auto change = [&] {
    line << layer << ' ' << old << "->" << f.NewNumber << " in ";
    head();
    place();
  };
  // Example: category "0", number "3", old "012", NewNumber 14 and Place 1 give "<layer> 12->14 in
  // (0:3) parameter 1" for Rewritable; TooHigh and OutOfStep add their reason after it.
  switch (f.Kind) {
    case TDsFindingKind::Rewritable:
      change();
      break;
    case TDsFindingKind::TooHigh:
      change();
      line << ": not rewritten, " << f.NewNumber << " is 50000 or more";
      break;
    case TDsFindingKind::OutOfStep:
      change();
      line << ": not rewritten, statement out of step";
      break;
    case TDsFindingKind::NotANumber: {
      const std::string_view token = script.substr(f.Begin, f.End - f.Begin);
      const char first = token.empty() ? ' ' : token[0];
      // A text is shown as {...} in place of its bytes, which may run over many lines and, when
      // unclosed, to the script's end.
      line << layer << ' ' << (first == '{' ? std::string_view("{...}") : token) << " in ";
      head();
      place();
      line << ": "
           << (first == '%'   ? "a variable"
               : first == '~' ? "a message"
                              : "a text")
           << "; not checked";
      break;
    }
    case TDsFindingKind::Range:
      // A range prints its two numbers, smaller first, and the places of both ends, not bytes of
      // the script.
      line << layer << " range " << f.RangeFirst << ".." << f.RangeLast << " in ";
      head();
      line << " parameters " << std::uint32_t{f.Place} << '-' << std::uint32_t{f.LastPlace}
           << ": the rules change numbers in or into it; not rewritten";
      break;
    case TDsFindingKind::Threshold:
      line << layer << " threshold " << old << " in ";
      head();
      place();
      line << ": numbers from it upwards; not rewritten, check by hand";
      break;
    case TDsFindingKind::Arithmetic:
      line << layer << " arithmetic in ";
      head();
      line << ": a number is added to or taken from the map's number; not checked";
      break;
    case TDsFindingKind::Copy:
      line << layer << " number copied into a variable by ";
      head();
      line << "; later uses of the variable are not checked";
      break;
    case TDsFindingKind::WallShape:
      line << layer << (f.WallKind == 'T' ? " wall texture " : " wall shape ") << old << " in ";
      head();
      place();
      line << ": DS names a wall shape/texture, not a map wall byte; check by hand";
      break;
    case TDsFindingKind::UnknownLine:
      head();
      line << " is not a known DS line; its parameters are not checked";
      break;
    case TDsFindingKind::IndentedComment:
      line << "indented comment with numbers or text; read as a comment, the game may read it";
      break;
    case TDsFindingKind::UnclosedText:
      line << "text {... has no closing }";
      break;
  }
}

}  // namespace

void AppendDsFindingLine(std::string& out, const std::string& fileName, std::string_view script,
                         const TDsFinding& finding, bool rewritten) {
  // Reader notes are always notes; a Rewritable finding becomes a note only once rewritten; every
  // other kind stays a warning whatever rewritten says.
  const bool note = finding.IsNote() || (rewritten && finding.Kind == TDsFindingKind::Rewritable);
  // finding.Line goes through the number overload; AppendText then carries on in out after this
  // prefix.
  TLine(out) << fileName << ':' << finding.Line << (note ? ": note: " : ": warning: ");
  AppendText(out, script, finding);
}

}  // namespace tolvane
