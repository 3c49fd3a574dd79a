// What the rules make of each statement of a DragonSpeak script.
#include "dragonspeak/DsFinder.h"

#include <algorithm>

#include "base/HugePages.h"

namespace tolvane {

namespace {

// The bytes of script per finding where every third statement names a changed map number.
constexpr std::size_t kBytesPerFinding = 100;

}  // namespace

// For example, a 50,000-byte script reserves 500 findings. Nothing is reserved when no layer
// changes.
TDsFinder::TDsFinder(const TDsLayerRules& rules, std::size_t scriptBytes) : FRules(rules) {
  // Room for the findings of a script whose every third statement names a map number, the mix
  // of the default dreams, mapped in one call (bench/README.md, "What each speed trick buys":
  // the DragonSpeak rewrite); more grows as usual.
  if (FRules.AnyChanged()) {
    FFindings.reserve(scriptBytes / kBytesPerFinding);
    // A script under 100 bytes reserves nothing, and data() then gives no storage to prefault, so
    // that case is skipped.
    if (FFindings.capacity() > 0)
      PrefaultPages(FFindings.data(), FFindings.capacity() * sizeof(TDsFinding));
  }
}

// The spans are narrowed to 32 bits. The returned reference holds only until the next Add, because
// growing the vector may move it, so callers fill in their fields right away.
TDsFinding& TDsFinder::Add(TDsFindingKind kind, const TDsStatement& statement,
                           const TDsToken& token) {
  TDsFinding finding;
  finding.Kind = kind;
  finding.Line = static_cast<std::uint32_t>(token.Line);
  finding.CategoryBegin = static_cast<std::uint32_t>(statement.Category.Begin);
  finding.CategoryEnd = static_cast<std::uint32_t>(statement.Category.End);
  finding.NumberBegin = static_cast<std::uint32_t>(statement.Number.Begin);
  finding.NumberEnd = static_cast<std::uint32_t>(statement.Number.End);
  finding.Begin = static_cast<std::uint32_t>(token.Begin);
  finding.End = static_cast<std::uint32_t>(token.End);
  FFindings.push_back(finding);
  return FFindings.back();
}

void TDsFinder::Statement(const TDsStatement& statement) {
  // A line missing from the catalogue gives one finding, on its category token, and its parameters
  // are not looked at.
  if (statement.Line == nullptr) {
    if (FRules.AnyChanged()) Add(TDsFindingKind::UnknownLine, statement, statement.Category);
    return;
  }
  const TDsLine& line = *statement.Line;
  // This finding is on the category token and comes in addition to any finding on the line's
  // parameters.
  if ((line.Care == TDsCare::Arithmetic || line.Care == TDsCare::Copy) && line.CareLayer &&
      FRules.Changed(*line.CareLayer)) {
    const auto kind =
        line.Care == TDsCare::Arithmetic ? TDsFindingKind::Arithmetic : TDsFindingKind::Copy;
    Add(kind, statement, statement.Category).Layer = *line.CareLayer;
  }
  const std::vector<TDsParameter>& parameters = statement.Parameters;
  // Only parameters naming a layer are counted, whether or not that layer changes, so for a Range
  // line the ordinals 0 and 1 are always the range's two ends.
  std::size_t typed = 0;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const TDsParameter& parameter = parameters[i];
    const std::optional<TLayerKind> layer = LayerOfDsKind(parameter.Kind);
    if (!layer) continue;
    const std::size_t ordinal = typed++;
    if (!FRules.Changed(*layer)) continue;
    // Parameters past the two ends, and every typed parameter of a line that is not a range, are
    // judged one at a time.
    if (line.Care != TDsCare::Range || ordinal > 1) {
      AddParameter(statement, parameter, *layer);
      continue;
    }
    if (ordinal == 1) continue;  // the second end, taken with the first
    // The range: one finding on its first end when both ends are numbers.
    const auto second =
        std::find_if(parameters.begin() + static_cast<std::ptrdiff_t>(i) + 1, parameters.end(),
                     [](const TDsParameter& p) { return LayerOfDsKind(p.Kind).has_value(); });
    const bool bothNumbers = second != parameters.end() &&
                             parameter.Token.Kind == TDsTokenKind::Number &&
                             second->Token.Kind == TDsTokenKind::Number;
    // Each end that is not a number literal gets a NotANumber finding, and the range itself is not
    // judged. When there is no second end, only the first is looked at.
    if (!bothNumbers) {
      for (const TDsParameter* end :
           {&parameter, second != parameters.end() ? &*second : nullptr}) {
        if (end == nullptr || end->Token.Kind == TDsTokenKind::Number) continue;
        TDsFinding& finding = Add(TDsFindingKind::NotANumber, statement, end->Token);
        finding.Layer = *layer;
        finding.Place = static_cast<std::uint8_t>(end->Place);
      }
      continue;
    }
    // The ends are put in order: "regions 9 through 4" gives first 4 and last 9.
    const std::uint32_t first = std::min(parameter.Token.Value, second->Token.Value);
    const std::uint32_t last = std::max(parameter.Token.Value, second->Token.Value);
    if (!FRules.TouchesRange(*layer, first, last)) continue;
    TDsFinding& finding = Add(TDsFindingKind::Range, statement, parameter.Token);
    finding.Layer = *layer;
    finding.Place = static_cast<std::uint8_t>(parameter.Place);
    finding.LastPlace = static_cast<std::uint8_t>(second->Place);
    finding.RangeFirst = first;
    finding.RangeLast = last;
  }
}

// The checks run in this order: not a number, a Threshold line, a wall letter, and only then the
// rule lookup. A number that the rules do not renumber gives no finding. Outside a step any
// renumbered number is OutOfStep. Inside one, a new number at or above kDsVariableNumbers is
// TooHigh and any other is Rewritable.
void TDsFinder::AddParameter(const TDsStatement& statement, const TDsParameter& parameter,
                             TLayerKind layer) {
  const TDsToken& token = parameter.Token;
  TDsFindingKind kind;
  std::uint32_t newNumber = 0;
  if (token.Kind != TDsTokenKind::Number) {
    kind = TDsFindingKind::NotANumber;
  } else if (statement.Line->Care == TDsCare::Threshold) {
    kind = TDsFindingKind::Threshold;
  } else if (parameter.Kind == 'W' || parameter.Kind == 'T') {
    kind = TDsFindingKind::WallShape;
  } else {
    const std::optional<std::uint32_t> found = FRules.NewNumber(layer, token.Value);
    if (!found) return;
    newNumber = *found;
    kind = !statement.InStep                 ? TDsFindingKind::OutOfStep
           : newNumber >= kDsVariableNumbers ? TDsFindingKind::TooHigh
                                             : TDsFindingKind::Rewritable;
  }
  TDsFinding& finding = Add(kind, statement, token);
  finding.Layer = layer;
  finding.Place = static_cast<std::uint8_t>(parameter.Place);
  finding.NewNumber = newNumber;
  finding.WallKind = parameter.Kind;
}

// Notes go into FNotes, apart from the findings, with an empty span at the note's offset. Every
// kind other than IndentedComment becomes UnclosedText.
void TDsFinder::Note(const TDsNote& note) {
  TDsFinding finding;
  finding.Kind = note.Kind == TDsNoteKind::IndentedComment ? TDsFindingKind::IndentedComment
                                                           : TDsFindingKind::UnclosedText;
  finding.Line = static_cast<std::uint32_t>(note.Line);
  finding.Begin = finding.End = static_cast<std::uint32_t>(note.Offset);
  FNotes.push_back(finding);
}

}  // namespace tolvane
