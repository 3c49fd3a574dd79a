// Following a settings file's sections line by line, as its reader does.
#include "workbench/SettingsWalker.h"

#include <algorithm>

#include "base/FilePieceReader.h"
#include "map/LayerKind.h"
#include "settings/LineDecoder.h"
#include "settings/SettingsFile.h"

namespace tolvane {

namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string Lines(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " line" : " lines");
}

// Takes the lines in order and follows, for each section, its stage and the lines it gets, as the
// reader's ReadSection does: a section starts after the first line that equals its tag without
// regard to letter case and takes every line up to the first line that is exactly "<END>". It
// keeps no line: each one taken goes to the sink as it comes.
class TSettingsWalker : public TLineDecoder::ILineSink {
 public:
  explicit TSettingsWalker(ISettingsLineSink& sink) : FSink(sink) {}

  void TakeLine(std::string_view line) override;
  // The end of the file: what is still open is told.
  void Finish();

 private:
  enum class TStage { Searching, Reading, Ended };
  // A run of lines no section takes, told as one finding where it ends.
  struct TIgnored {
    TFindingCode Code = TFindingCode::OutsideSection;
    std::size_t First = 0;  // 0: none open
    std::size_t Count = 0;
    std::string Title;  // the line that opened an ignored section
  };

  void TakeSectionLine(std::size_t number, std::string_view line);
  void TakeIgnoredLine(std::size_t number, std::string_view line);
  // Ends the open run of ignored lines, telling it.
  void EndIgnored();
  void Add(TFindingCode code, std::size_t line, std::string text) {
    FSink.ShapeFinding({code, line, std::move(text), std::nullopt, 0});
  }

  ISettingsLineSink& FSink;
  std::size_t FLineCount = 0;
  bool FIsSettingsFile = false;
  std::array<TStage, kLayerCount> FStages{};
  std::array<std::size_t, kLayerCount> FTagLine{};
  std::array<bool, kLayerCount> FEndMissingTold{};
  TIgnored FIgnored;

  friend void tolvane::WalkSettingsFile(const std::string& fileName, ISettingsLineSink& sink);
};

void TSettingsWalker::TakeLine(std::string_view line) {
  const std::size_t number = ++FLineCount;
  if (number == 1) {
    FIsSettingsFile = line == kSettingsMagic;
    if (!FIsSettingsFile) {
      Add(TFindingCode::NotASettingsFile, 1,
          "not a settings file: its first line is not " + Quoted(kSettingsMagic) +
              ", so no rules are loaded");
    }
    return;
  }
  // No line of a file that is no settings file is read.
  if (FIsSettingsFile) TakeSectionLine(number, line);
}

void TSettingsWalker::TakeSectionLine(std::size_t number, std::string_view line) {
  const bool sectionEnd = line == kSectionEnd;
  bool taken = false;
  for (const TLayerKind kind : kLayerKinds) {
    const std::size_t i = static_cast<std::size_t>(kind);
    if (FStages[i] != TStage::Reading) continue;
    if (sectionEnd) {
      FStages[i] = TStage::Ended;
      continue;
    }
    FSink.ListLine(kind, number, line);
    taken = true;
  }
  // Only a line that starts as every tag does can be one (most lines are rules).
  const bool mayBeTag = !line.empty() && line.front() == SectionTag(TLayerKind::Objects)[0];
  // A tag line that a reading section takes: that section has lost its "<END>".
  for (const TLayerKind tag : kLayerKinds) {
    if (!taken || !mayBeTag || !SameTagText(line, SectionTag(tag))) continue;
    for (const TLayerKind kind : kLayerKinds) {
      const std::size_t i = static_cast<std::size_t>(kind);
      if (FStages[i] != TStage::Reading || FEndMissingTold[i] || FTagLine[i] == number) continue;
      FEndMissingTold[i] = true;
      Add(TFindingCode::MissingEnd, FTagLine[i],
          Quoted(SectionTag(kind)) + " has no " + Quoted(kSectionEnd) + " before " + Quoted(line) +
              " at line " + std::to_string(number) + ": the " + LayerWord(kind) +
              " list takes that line and the lines after it");
    }
  }
  bool started = false;
  for (const TLayerKind kind : kLayerKinds) {
    const std::size_t i = static_cast<std::size_t>(kind);
    if (mayBeTag && FStages[i] == TStage::Searching && SameTagText(line, SectionTag(kind))) {
      FStages[i] = TStage::Reading;
      FTagLine[i] = number;
      started = true;
    }
  }
  if (taken || started) {
    EndIgnored();
    return;
  }
  TakeIgnoredLine(number, line);
}

void TSettingsWalker::TakeIgnoredLine(std::size_t number, std::string_view line) {
  const bool isTitle = line.size() >= 2 && line.front() == '<' && line.back() == '>';
  if (FIgnored.First != 0 && FIgnored.Code != TFindingCode::OutsideSection) {
    // The lines of an ignored section, up to its "<END>".
    if (line == kSectionEnd) {
      EndIgnored();
    } else {
      ++FIgnored.Count;
    }
    return;
  }
  if (isTitle && line != kSectionEnd) {
    EndIgnored();
    // A known tag here belongs to a section that was read already.
    const bool known = std::any_of(kLayerKinds.begin(), kLayerKinds.end(), [&](TLayerKind kind) {
      return SameTagText(line, SectionTag(kind));
    });
    FIgnored.Code = known ? TFindingCode::SecondSection : TFindingCode::UnknownSection;
    FIgnored.First = number;
    FIgnored.Count = 0;
    FIgnored.Title = line;
    return;
  }
  // The version line is never looked at; empty lines and a stray "<END>" do no harm.
  if (number == 2 || line.empty() || line == kSectionEnd) {
    EndIgnored();
    return;
  }
  if (FIgnored.First == 0) {
    FIgnored.Code = TFindingCode::OutsideSection;
    FIgnored.First = number;
    FIgnored.Count = 0;
  }
  ++FIgnored.Count;
}

void TSettingsWalker::EndIgnored() {
  if (FIgnored.First == 0) return;
  const std::size_t first = FIgnored.First;
  const std::string title = Quoted(FIgnored.Title);
  switch (FIgnored.Code) {
    case TFindingCode::UnknownSection:
      Add(FIgnored.Code, first,
          "unknown section title " + title + ": it names no layer, so it and its " +
              Lines(FIgnored.Count) + " are ignored");
      break;
    case TFindingCode::SecondSection:
      Add(FIgnored.Code, first,
          "second section " + title + ": only the first counts, so it and its " +
              Lines(FIgnored.Count) + " are ignored");
      break;
    default:
      Add(FIgnored.Code, first,
          FIgnored.Count == 1
              ? "a line outside every section is ignored"
              : Lines(FIgnored.Count) + " outside every section are ignored (to line " +
                    std::to_string(first + FIgnored.Count - 1) + ")");
      break;
  }
  FIgnored = TIgnored();
}

void TSettingsWalker::Finish() {
  EndIgnored();
  for (const TLayerKind kind : kLayerKinds) {
    const std::size_t i = static_cast<std::size_t>(kind);
    if (FStages[i] != TStage::Reading || FEndMissingTold[i]) continue;
    Add(TFindingCode::MissingEnd, FTagLine[i],
        Quoted(SectionTag(kind)) + " has no " + Quoted(kSectionEnd) + ": the " + LayerWord(kind) +
            " list takes every line to the end of the file");
  }
}

}  // namespace

void WalkSettingsFile(const std::string& fileName, ISettingsLineSink& sink) {
  TFilePieceReader file(fileName, kMaxSettingsBytes);
  TSettingsWalker walker(sink);
  TLineDecoder decoder(walker);
  for (std::string_view piece = file.Next(); !piece.empty(); piece = file.Next())
    decoder.Feed(piece);
  if (!decoder.Finish()) {
    // Text that does not decode counts as empty: no line is taken.
    sink.Restart();
    walker.Add(TFindingCode::NotASettingsFile, 1,
               "not a settings file: its text after the UTF-8 mark is not valid UTF-8, so no "
               "rules are loaded");
    return;
  }
  if (walker.FLineCount == 0) {
    walker.Add(TFindingCode::NotASettingsFile, 1,
               "not a settings file: it is empty, so no rules are loaded");
    return;
  }
  if (walker.FIsSettingsFile) walker.Finish();
}

}  // namespace tolvane
