// Checking rule lists and settings files.
#include "workbench/RuleCheck.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <utility>

#include "base/IntConvert.h"
#include "map/LayerKind.h"
#include "run/RenumberRules.h"
#include "run/RuleList.h"
#include "workbench/FirstRules.h"

namespace tolvane {

namespace {

// Appends number in decimal.
template <class TNumber>
std::string& AppendNumber(std::string& text, TNumber number) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
  (void)error;  // 24 digits hold any 64-bit number
  return text.append(digits, end);
}

}  // namespace

// Where a checker's findings go: Wants says, before a finding's text is made, whether a finding
// at that line is taken at all; Take takes it, and copies what it keeps (the finding is the
// checker's own and is made anew for the next one).
struct TFindingSink {
  std::function<bool(std::size_t line)> Wants;
  std::function<void(const TFinding&)> Take;
};

// The findings of one list, line by line. With notes, every line is made known (Know) before the
// first is checked, so that a rule's note can name a rule below it; without notes (warnings
// only), each line is made known as it is checked, and only what was seen above it counts, which
// is all a warning needs. The checker keeps, for each old number, its first rule's line and text,
// and nothing of the other lines.
class TListChecker {
 public:
  TListChecker(TLayerKind kind, const TNumbersInMaps* maps, bool notes, TFindingSink sink)
      : FKind(kind),
        FMaps(maps),
        FNotes(notes),
        FSink(std::move(sink)),
        FFirst(LayerValueCount(kind)) {
    FFinding.Layer = kind;
    // Room for a short rule for every old number, taken once: a list of every rule the layer can
    // hold fills it without the copies of a growing string; the room it leaves untouched costs
    // no memory.
    FTexts.reserve(LayerValueCount(kind) * kShortRuleBytes);
  }

  // Records the line's rule as the first one for its old number when no line above has it.
  void Know(std::size_t number, std::string_view text) { Know(number, text, ReadRuleLine(text)); }
  // Tells the findings of the line; lines come in order.
  void Check(std::size_t number, std::string_view text);
  // The maps whose numbers the notes look at (none: no such note).
  void SetMaps(const TNumbersInMaps* maps) { FMaps = maps; }

 private:
  // The first rule of an old number: its line (0: none), its new number and where its text lies
  // in FTexts. A list of every rule has 65,536 of them.
  struct TFirst {
    std::uint32_t Number = 0;
    std::int32_t NewNumber = 0;
    std::uint32_t Offset = 0;
  };
  // A short rule's text in FTexts, "65535->65535" behind its length byte.
  static constexpr std::size_t kShortRuleBytes = 13;
  // A line being checked.
  struct TLine {
    std::size_t Number;
    std::string_view Text;
    const TRuleLineReading& Reading;
  };

  void Know(std::size_t number, std::string_view text, const TRuleLineReading& reading);
  void CheckNotARule(const TLine& line);
  void CheckApplied(const TLine& line, const TRenumberRule& rule);
  std::string_view TextOf(const TFirst& first) const {
    const char* text = FTexts.data() + first.Offset;
    const std::size_t length = TRuleList::ReadLength(text);
    return std::string_view(text, length);
  }
  // Appends "objects rule "12->40"".
  std::string& AppendRule(std::string& text, const TLine& line) const {
    return text.append(LayerWord(FKind)).append(" rule \"").append(line.Text).append(1, '"');
  }
  // Appends ""12->40" at line 3".
  std::string& AppendAtLine(std::string& text, const TFirst& first) const {
    text.append(1, '"').append(TextOf(first)).append("\" at line ");
    return AppendNumber(text, first.Number);
  }
  // Appends "the objects' numbers, 0 to 65535".
  std::string& AppendRange(std::string& text) const {
    text.append("the ").append(LayerWord(FKind)).append("' numbers, 0 to ");
    return AppendNumber(text, HighestNumber(FKind));
  }
  bool InRange(std::int32_t number) const { return number >= 0 && number <= HighestNumber(FKind); }
  // Adds the finding, its text appended by appendText(text) only where the sink takes it.
  template <class TAppendText>
  void Add(TFindingCode code, const TLine& line, TAppendText appendText, std::size_t related = 0) {
    if (!FSink.Wants(line.Number)) return;
    FFinding.Code = code;
    FFinding.Line = line.Number;
    FFinding.Related = related;
    FFinding.Text.clear();
    appendText(FFinding.Text);
    FSink.Take(FFinding);
  }

  TLayerKind FKind;
  const TNumbersInMaps* FMaps;
  bool FNotes;
  TFindingSink FSink;
  std::vector<TFirst> FFirst;
  // The first rules' texts, each behind its length as a rule list keeps its lines.
  std::string FTexts;
  // The finding being told, its text's room kept from one to the next.
  TFinding FFinding{TFindingCode::NotARule, 0, {}, std::nullopt, 0};
};

void TListChecker::Know(std::size_t number, std::string_view text,
                        const TRuleLineReading& reading) {
  if (!reading.Rule || !InRange(reading.Rule->OldNumber)) return;
  TFirst& first = FFirst[static_cast<std::size_t>(reading.Rule->OldNumber)];
  if (first.Number != 0) return;
  first = {static_cast<std::uint32_t>(number), reading.Rule->NewNumber,
           static_cast<std::uint32_t>(FTexts.size())};
  TRuleList::AppendEncoded(FTexts, text);
}

void TListChecker::Check(std::size_t number, std::string_view text) {
  const TRuleLineReading reading = ReadRuleLine(text);
  if (!FNotes) Know(number, text, reading);
  const TLine line{number, text, reading};
  const std::optional<TRenumberRule>& rule = reading.Rule;
  if (!rule) {
    CheckNotARule(line);
  } else if (!InRange(rule->OldNumber)) {
    Add(TFindingCode::OldOutOfRange, line, [&](std::string& text) {
      AppendNumber(AppendRule(text, line).append(" never matches: "), rule->OldNumber);
      AppendRange(text.append(" is outside "));
    });
  } else if (const TFirst& first = FFirst[static_cast<std::size_t>(rule->OldNumber)];
             first.Number != number) {
    Add(TFindingCode::SecondRule, line, [&](std::string& text) {
      AppendAtLine(AppendRule(text, line).append(" never fires: "), first);
      AppendNumber(text.append(" comes first for "), rule->OldNumber);
    });
  } else {
    CheckApplied(line, *rule);
  }
}

void TListChecker::CheckNotARule(const TLine& line) {
  if (line.Text.empty()) {
    Add(TFindingCode::NotARule, line, [&](std::string& text) {
      text.append("an empty line in the ").append(LayerWord(FKind));
      text.append(" list is no rule: a run stops at it");
    });
    return;
  }
  const std::string_view failing = line.Reading.FailingText;
  std::string_view why;
  if (line.Text.find("->") == std::string_view::npos) {
    why = " (it holds no \"->\")";
  } else if (!failing.empty() && failing.back() == ' ' &&
             TryStrToInt(failing.substr(0, failing.find_last_not_of(' ') + 1))) {
    why = " (a space after a number)";
  }
  Add(TFindingCode::NotARule, line, [&](std::string& text) {
    AppendRule(text, line).append(" does not convert: ").append(InvalidIntegerMessage(failing));
    text.append(why).append("; a run stops at it");
  });
}

void TListChecker::CheckApplied(const TLine& line, const TRenumberRule& rule) {
  const std::uint32_t top = static_cast<std::uint32_t>(HighestNumber(FKind));
  const std::uint32_t written = static_cast<std::uint32_t>(rule.NewNumber) & top;
  if (rule.NewNumber != rule.OldNumber && rule.NewNumber != -1 && !InRange(rule.NewNumber)) {
    Add(TFindingCode::NewOutOfRange, line, [&](std::string& text) {
      AppendNumber(AppendRule(text, line).append(" writes "), written);
      AppendNumber(text.append(", not "), rule.NewNumber);
      AppendNumber(text.append(": "), rule.NewNumber);
      AppendRange(text.append(" is outside "));
    });
  }
  if (!FNotes) return;
  if (rule.NewNumber == rule.OldNumber) {
    Add(TFindingCode::Unchanged, line, [&](std::string& text) {
      AppendRule(text, line).append(" changes nothing (its places are still counted)");
    });
  } else if (rule.NewNumber == -1) {
    Add(TFindingCode::TopNumber, line, [&](std::string& text) {
      AppendNumber(AppendRule(text, line).append(" writes "), top).append(", the top number");
    });
  }
  // A rule that would change what this one wrote (one that changes nothing would not).
  const TFirst& chained = FFirst[written];
  if (chained.Number != 0 && chained.Number != line.Number &&
      chained.NewNumber != static_cast<std::int32_t>(written)) {
    Add(
        TFindingCode::NoChain, line,
        [&](std::string& text) {
          AppendNumber(AppendRule(text, line).append(" writes "), written).append(", which ");
          AppendAtLine(text, chained).append(" does not change again: rules do not chain");
        },
        chained.Number);
  }
  if (FMaps != nullptr && !FMaps->Occurs(FKind, static_cast<std::uint32_t>(rule.OldNumber))) {
    Add(TFindingCode::NotInMaps, line, [&](std::string& text) {
      AppendNumber(AppendRule(text, line).append(" matches nothing: no map holds "),
                   rule.OldNumber);
    });
  }
}

namespace {

// Every finding of a list, in line order, onto findings.
void CheckWholeList(TLayerKind kind, const std::vector<std::string_view>& lines,
                    const std::vector<std::size_t>& numbers, const TNumbersInMaps* maps,
                    TFindings& findings) {
  const TFindingSink sink{[](std::size_t) { return true; },
                          [&findings](const TFinding& finding) { findings.push_back(finding); }};
  TListChecker checker(kind, maps, true, sink);
  for (std::size_t i = 0; i < lines.size(); ++i) checker.Know(numbers[i], lines[i]);
  for (std::size_t i = 0; i < lines.size(); ++i) checker.Check(numbers[i], lines[i]);
}

}  // namespace

TNumbersInMaps::TNumbersInMaps() {
  for (const TLayerKind kind : kLayerKinds)
    FOccurs[static_cast<std::size_t>(kind)].assign(LayerValueCount(kind), false);
}

void TNumbersInMaps::Add(const TMapInventory& inventory) {
  for (const TLayerKind kind : kLayerKinds) {
    const std::vector<std::uint64_t>& places = inventory.Places(kind);
    std::vector<bool>& occurs = FOccurs[static_cast<std::size_t>(kind)];
    for (std::size_t value = 0; value < places.size(); ++value) {
      if (places[value] != 0) occurs[value] = true;
    }
  }
}

TFindings CheckRuleLists(const TRuleLists& lists, const TNumbersInMaps* maps) {
  TFindings findings;
  for (const TLayerKind kind : kLayerKinds) {
    std::vector<std::size_t> numbers(lists[kind].size());
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = i + 1;
    CheckWholeList(kind, LineViews(lists[kind]), numbers, maps, findings);
  }
  return findings;
}

// The first walk: every list line made known to its list's checker, the findings about the file's
// shape kept.
class TSettingsCheck::TKnowing : public ISettingsLineSink {
 public:
  explicit TKnowing(TSettingsCheck& check) : FCheck(check) {}
  void ListLine(TLayerKind kind, std::size_t number, std::string_view text) override {
    FCheck.Checker(kind).Know(number, text);
  }
  void ShapeFinding(TFinding finding) override { FCheck.FShape.push_back(std::move(finding)); }
  void Restart() override {
    for (std::unique_ptr<TListChecker>& checker : FCheck.FCheckers) checker.reset();
    FCheck.FShape.clear();
    FCheck.FNoLines = true;
  }

 private:
  TSettingsCheck& FCheck;
};

// The second walk: every list line checked, its findings told with the shape's merged in by line.
class TSettingsCheck::TChecking : public ISettingsLineSink {
 public:
  TChecking(TSettingsCheck& check, const std::function<void(const TFinding&)>& take)
      : FCheck(check), FTake(take) {}
  void ListLine(TLayerKind kind, std::size_t number, std::string_view text) override {
    if (!FCheck.FNoLines) FCheck.Checker(kind).Check(number, text);
  }
  // Told already by the first walk.
  void ShapeFinding(TFinding) override {}
  void Restart() override {}
  // Tells the findings about the shape up to line (all of them with none), then the finding.
  void Tell(const TFinding* finding) {
    const TFindings& shape = FCheck.FShape;
    while (FNextShape < shape.size() &&
           (finding == nullptr || shape[FNextShape].Line <= finding->Line))
      FTake(shape[FNextShape++]);
    if (finding != nullptr) FTake(*finding);
  }

 private:
  TSettingsCheck& FCheck;
  const std::function<void(const TFinding&)>& FTake;
  std::size_t FNextShape = 0;
};

TSettingsCheck::TSettingsCheck(const std::string& fileName) : FFileName(fileName) {
  TKnowing knowing(*this);
  WalkSettingsFile(fileName, knowing);
  std::stable_sort(FShape.begin(), FShape.end(),
                   [](const TFinding& a, const TFinding& b) { return a.Line < b.Line; });
}

TSettingsCheck::~TSettingsCheck() = default;

TListChecker& TSettingsCheck::Checker(TLayerKind kind) {
  std::unique_ptr<TListChecker>& checker = FCheckers[static_cast<std::size_t>(kind)];
  if (!checker) {
    const TFindingSink sink{[](std::size_t) { return true; },
                            [this](const TFinding& finding) { FTelling->Tell(&finding); }};
    checker = std::make_unique<TListChecker>(kind, FMaps, true, sink);
  }
  return *checker;
}

void TSettingsCheck::Tell(const TNumbersInMaps* maps,
                          const std::function<void(const TFinding&)>& take) {
  FMaps = maps;
  for (std::unique_ptr<TListChecker>& checker : FCheckers) {
    if (checker) checker->SetMaps(maps);
  }
  TChecking checking(*this, take);
  FTelling = &checking;
  WalkSettingsFile(FFileName, checking);
  checking.Tell(nullptr);
  FTelling = nullptr;
}

TFindings CheckSettingsFile(const std::string& fileName, const TNumbersInMaps* maps) {
  TFindings findings;
  TSettingsCheck(fileName).Tell(
      maps, [&findings](const TFinding& finding) { findings.push_back(finding); });
  return findings;
}

TBatchWarnings::TBatchWarnings(std::size_t kept) : FKept(kept) {}

void TBatchWarnings::ListLine(TLayerKind kind, std::size_t number, std::string_view text) {
  std::unique_ptr<TListChecker>& checker = FCheckers[static_cast<std::size_t>(kind)];
  if (!checker) {
    const TFindingSink sink{[this](std::size_t line) { return Wants(line); },
                            [this](const TFinding& finding) { Keep(finding); }};
    checker = std::make_unique<TListChecker>(kind, nullptr, false, sink);
  }
  checker->Check(number, text);
}

void TBatchWarnings::ShapeFinding(TFinding finding) {
  // A file that is no settings file is told by the job itself.
  if (finding.Severity() != TFindingSeverity::Warning ||
      finding.Code == TFindingCode::NotASettingsFile) {
    return;
  }
  if (Wants(finding.Line)) Keep(std::move(finding));
}

bool TBatchWarnings::Wants(std::size_t line) {
  if (FFirst.size() < FKept || line < FFirst.back().Line) return true;
  // A warning past the kept ones is only counted (list checkers tell only warnings).
  ++FCount;
  return false;
}

void TBatchWarnings::Keep(TFinding finding) {
  ++FCount;
  // The first warnings by line, in the order they came where lines are equal.
  const auto place =
      std::upper_bound(FFirst.begin(), FFirst.end(), finding.Line,
                       [](std::size_t line, const TFinding& kept) { return line < kept.Line; });
  FFirst.insert(place, std::move(finding));
  if (FFirst.size() > FKept) FFirst.pop_back();
}

void TBatchWarnings::Restart() {
  for (std::unique_ptr<TListChecker>& checker : FCheckers) checker.reset();
  FFirst.clear();
  FCount = 0;
}

TBatchWarnings TBatchWarnings::OfFile(const std::string& fileName, std::size_t kept) {
  TBatchWarnings warnings(kept);
  WalkSettingsFile(fileName, warnings);
  return warnings;
}

TBatchWarnings::~TBatchWarnings() = default;
TBatchWarnings::TBatchWarnings(TBatchWarnings&&) noexcept = default;

}  // namespace tolvane
