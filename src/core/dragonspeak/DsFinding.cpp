// The text of a DragonSpeak finding.
#include "dragonspeak/DsFinding.h"

namespace tolvane {

namespace {

// The digits of a number token without its leading zeros ("012" is 12).
std::string_view NumberText(std::string_view script, std::size_t begin, std::size_t end) {
  while (end - begin > 1 && script[begin] == '0') ++begin;
  return script.substr(begin, end - begin);
}

// What a finding says, after "warning: " or "note: ".
void AppendText(std::string& out, std::string_view script, const TDsFinding& f) {
  const std::string layer = LayerWord(f.Layer);
  const std::string head = "(" + std::string(NumberText(script, f.CategoryBegin, f.CategoryEnd)) +
                           ":" + std::string(NumberText(script, f.NumberBegin, f.NumberEnd)) + ")";
  const std::string place = " parameter " + std::to_string(f.Place);
  const std::string old(NumberText(script, f.Begin, f.End));
  const std::string change =
      layer + " " + old + "->" + std::to_string(f.NewNumber) + " in " + head + place;
  switch (f.Kind) {
    case TDsFindingKind::Rewritable:
      out += change;
      break;
    case TDsFindingKind::TooHigh:
      out += change + ": not rewritten, " + std::to_string(f.NewNumber) + " is 50000 or more";
      break;
    case TDsFindingKind::OutOfStep:
      out += change + ": not rewritten, statement out of step";
      break;
    case TDsFindingKind::NotANumber: {
      const std::string_view token = script.substr(f.Begin, f.End - f.Begin);
      const char first = token.empty() ? ' ' : token[0];
      const char* what = first == '%' ? "a variable" : first == '~' ? "a message" : "a text";
      out += layer + " " + std::string(first == '{' ? "{...}" : token) + " in " + head + place +
             ": " + what + "; not checked";
      break;
    }
    case TDsFindingKind::Range:
      out += layer + " range " + std::to_string(f.RangeFirst) + ".." + std::to_string(f.RangeLast) +
             " in " + head + " parameters " + std::to_string(f.Place) + "-" +
             std::to_string(f.LastPlace) +
             ": the rules change numbers in or into it; not rewritten";
      break;
    case TDsFindingKind::Threshold:
      out += layer + " threshold " + old + " in " + head + place +
             ": numbers from it upwards; not rewritten, check by hand";
      break;
    case TDsFindingKind::Arithmetic:
      out += layer + " arithmetic in " + head +
             ": a number is added to or taken from the map's number; not checked";
      break;
    case TDsFindingKind::Copy:
      out += layer + " number copied into a variable by " + head +
             "; later uses of the variable are not checked";
      break;
    case TDsFindingKind::WallShape:
      out += layer + (f.WallKind == 'T' ? " wall texture " : " wall shape ") + old + " in " + head +
             place + ": DS names a wall shape/texture, not a map wall byte; check by hand";
      break;
    case TDsFindingKind::UnknownLine:
      out += head + " is not a known DS line; its parameters are not checked";
      break;
    case TDsFindingKind::IndentedComment:
      out += "indented comment with numbers or text; read as a comment, the game may read it";
      break;
    case TDsFindingKind::UnclosedText:
      out += "text {... has no closing }";
      break;
  }
}

}  // namespace

void AppendDsFindingLine(std::string& out, const std::string& fileName, std::string_view script,
                         const TDsFinding& finding, bool rewritten) {
  const bool note = finding.IsNote() || (rewritten && finding.Kind == TDsFindingKind::Rewritable);
  out += fileName;
  out += ':';
  out += std::to_string(finding.Line);
  out += note ? ": note: " : ": warning: ";
  AppendText(out, script, finding);
}

}  // namespace tolvane
