// Reading and writing settings files.
#include "settings/SettingsFile.h"

#include <algorithm>
#include <array>
#include <memory>

#include "base/CodePage.h"
#include "base/FilePieceReader.h"
#include "base/HugePages.h"
#include "base/TextFileWriter.h"
#include "settings/LineDecoder.h"

namespace tolvane {

namespace {

// The tag line of each layer, in rule order.
constexpr std::array<const char*, kLayerCount> kSectionTags = {"<Objects>", "<Floors>", "<Walls>",
                                                               "<Regions>", "<Effects>"};

// Simple case folding of the characters that can equal an ASCII tag letter: ASCII letters, and
// the two non-ASCII characters that fold to ASCII (U+017F LONG S, U+212A KELVIN SIGN).
char32_t FoldCase(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp - 'A' + 'a';
  if (cp == 0x017F) return 's';
  if (cp == 0x212A) return 'k';
  return cp;
}

// Tags and the end marker begin with "<", which no other character folds to: a line that does
// not begin with it is neither.
constexpr char kMarkStart = '<';
constexpr bool MarksBeginWithMarkStart() {
  for (const char* tag : kSectionTags) {
    if (tag[0] != kMarkStart) return false;
  }
  return kSectionEnd[0] == kMarkStart;
}
static_assert(MarksBeginWithMarkStart());

// A place in the block of kept lines: its size in bytes and in lines at some moment.
struct TBlockMark {
  std::size_t Byte = 0;
  std::size_t Line = 0;
};

// One section while the file's lines go by.
struct TSection {
  enum class TStage { Searching, Reading, Ended };
  TStage Stage = TStage::Searching;
  TBlockMark Begin;  // where its lines begin in the block, once its tag was met
  TBlockMark End;    // where they end, once its "<END>" was met
};

// Takes the lines of a settings file in order and finds the five sections in one pass. The lines
// of every section are kept once, in one block, however many sections hold them.
class TSettingsReader : public TLineDecoder::ILineSink {
 public:
  // sizeHint: the file's size, which the kept lines hardly exceed (0 where it is not known).
  explicit TSettingsReader(std::uint64_t sizeHint) : FSizeHint(sizeHint) {}

  void TakeLine(std::string_view line) override;
  // Whether the first line was the magic line.
  bool IsSettingsFile() const { return FIsSettingsFile; }
  // Whether the first line showed that the file is no settings file: no later line matters.
  bool NotASettingsFile() const { return !FFirstLine && !FIsSettingsFile; }
  // Gives each list the lines of its section, sharing the block.
  void FillLists(TRuleLists& lists);

 private:
  // The step ReadSection of one section for one line that is not the magic line: whether the
  // section keeps the line. A reading section ends at a line that is exactly "<END>".
  static bool ReadSection(TSection& section, bool sectionEnd, TBlockMark at);
  TBlockMark Mark() const { return {FBlock ? FBlock->size() : 0, FBlockLines}; }
  // Appends the line to the block.
  void Keep(std::string_view line);
  // The block, made at its first line.
  std::string& Block();

  // Bytes of the block's room mapped at a time.
  static constexpr std::size_t kMapStretch = 256 * 1024;

  std::uint64_t FSizeHint;
  bool FFirstLine = true;
  bool FIsSettingsFile = false;
  std::array<TSection, kLayerCount> FSections;
  std::size_t FReading = 0;             // the sections being read
  std::shared_ptr<std::string> FBlock;  // the kept lines, as TRuleList keeps lines
  std::size_t FBlockLines = 0;
  std::size_t FMapped = 0;  // the bytes of the block's room mapped so far
};

void TSettingsReader::TakeLine(std::string_view line) {
  if (FFirstLine) {
    FFirstLine = false;
    FIsSettingsFile = line == kSettingsMagic;
    return;
  }
  if (!FIsSettingsFile) return;
  // A line of a section that is being read is kept once, whatever other sections it also
  // belongs to; a tag line starts its own section after it. Most lines are no mark at all.
  if (line.empty() || line.front() != kMarkStart) {
    if (FReading > 0) Keep(line);
    return;
  }
  const bool sectionEnd = line == kSectionEnd;
  bool keep = false;
  for (TSection& section : FSections) keep |= ReadSection(section, sectionEnd, Mark());
  if (keep) Keep(line);
  FReading = 0;
  for (const TLayerKind kind : kLayerKinds) {
    TSection& section = FSections[static_cast<std::size_t>(kind)];
    if (section.Stage == TSection::TStage::Searching && SameTagText(line, SectionTag(kind))) {
      section.Stage = TSection::TStage::Reading;
      section.Begin = Mark();
    }
    if (section.Stage == TSection::TStage::Reading) ++FReading;
  }
}

bool TSettingsReader::ReadSection(TSection& section, bool sectionEnd, TBlockMark at) {
  if (section.Stage != TSection::TStage::Reading) return false;
  if (!sectionEnd) return true;
  section.Stage = TSection::TStage::Ended;
  section.End = at;
  return false;
}

void TSettingsReader::Keep(std::string_view line) {
  ++FBlockLines;
  std::string& block = Block();
  // The room is mapped a stretch at a time ahead of the lines, not one page fault at a time
  // (bench/README, "What each speed trick buys").
  const std::size_t needed = block.size() + TRuleList::kMostLengthBytes + line.size();
  if (needed > FMapped && needed <= block.capacity()) {
    const std::size_t stretch =
        std::max(std::min(kMapStretch, block.capacity() - FMapped), needed - FMapped);
    PrefaultPages(block.data() + FMapped, stretch);
    FMapped += stretch;
  }
  TRuleList::AppendEncoded(block, line);
}

std::string& TSettingsReader::Block() {
  if (!FBlock) {
    // The kept lines take at most about the file's size (for a file without a mark or in
    // UTF-8): reserved once, so the block is not copied as it grows. Untouched room costs no
    // memory.
    FBlock = std::make_shared<std::string>();
    FBlock->reserve(static_cast<std::size_t>(std::min(FSizeHint, kMaxSettingsBytes)));
  }
  return *FBlock;
}

void TSettingsReader::FillLists(TRuleLists& lists) {
  for (std::size_t i = 0; i < kLayerCount; ++i) {
    const TSection& section = FSections[i];
    if (section.Stage == TSection::TStage::Searching) continue;
    const TBlockMark end = section.Stage == TSection::TStage::Reading ? Mark() : section.End;
    lists.Lists[i] =
        TRuleList::Share(FBlock, section.Begin.Byte, end.Byte, end.Line - section.Begin.Line);
  }
}

// The lines of a settings file for lists, in order, through writer's WriteAsciiLine and
// WriteLine (each adds CR LF after the line).
template <class TWriter>
void WriteSettingsLines(const TRuleLists& lists, TWriter& writer) {
  writer.WriteAsciiLine(kSettingsMagic);
  writer.WriteAsciiLine(kSettingsVersion);
  for (const TLayerKind kind : kLayerKinds) {
    writer.WriteAsciiLine(SectionTag(kind));
    for (const std::string_view line : lists[kind]) writer.WriteLine(line);
    writer.WriteAsciiLine(kSectionEnd);
  }
}

// The bytes of the file WriteSettingsFile writes for lists. Every character takes at least as many
// bytes in UTF-8 as in the code page, so the lines' own sizes bound it; only lists near the limit
// have their lines that are not plain ASCII encoded to count exactly.
std::uint64_t SettingsFileSize(const TRuleLists& lists) {
  struct TByteCounter {
    void WriteLine(std::string_view line) {
      const bool ascii = !Exact || std::all_of(line.begin(), line.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
      });
      Bytes += (ascii ? line.size() : Utf8ToAnsi(line).size()) + 2;
    }
    void WriteAsciiLine(std::string_view line) { Bytes += line.size() + 2; }
    bool Exact = false;
    std::uint64_t Bytes = 0;
  } counter;
  WriteSettingsLines(lists, counter);
  if (counter.Bytes <= kMaxSettingsBytes) return counter.Bytes;
  counter = TByteCounter{true, 0};
  WriteSettingsLines(lists, counter);
  return counter.Bytes;
}

}  // namespace

std::string TooLargeToReadBackMessage() {
  return "the settings file would exceed " + std::to_string(kMaxSettingsBytes >> 20) +
         " MiB, which the program cannot read back";
}

const char* SectionTag(TLayerKind kind) {
  return kSectionTags[static_cast<std::size_t>(kind)];
}

bool SameTagText(std::string_view line, std::string_view tag) {
  // Every character of the tag takes one to three bytes of the line: most lines (rule lines)
  // fail on their length or first byte at once.
  if (line.size() < tag.size() || line.size() > 3 * tag.size()) return false;
  std::size_t linePos = 0;
  for (const char tagChar : tag) {
    if (linePos == line.size()) return false;
    char32_t cp = static_cast<unsigned char>(line[linePos]);
    if (cp < 0x80) {
      ++linePos;
    } else if (!NextUtf8(line, linePos, cp)) {
      return false;
    }
    if (FoldCase(cp) != FoldCase(static_cast<unsigned char>(tagChar))) return false;
  }
  return linePos == line.size();
}

void WriteSettingsFile(const TRuleLists& lists, const std::string& fileName) {
  if (SettingsFileSize(lists) > kMaxSettingsBytes) {
    throw Exception(TooLargeToReadBackMessage(), fileName);
  }
  TTextFileWriter writer(fileName);
  WriteSettingsLines(lists, writer);
  writer.Commit();
}

std::string SettingsFileBytes(const TRuleLists& lists) {
  // The file's text gathered in memory, line by line as a file writer writes it.
  struct TTextGatherer {
    void WriteLine(std::string_view line) {
      Text += Utf8ToAnsi(line);
      Text += "\r\n";
    }
    void WriteAsciiLine(std::string_view line) {
      Text += line;
      Text += "\r\n";
    }
    std::string Text;
  } gatherer;
  WriteSettingsLines(lists, gatherer);
  return std::move(gatherer.Text);
}

bool ReadSettingsFile(const std::string& fileName, TRuleLists& lists) {
  lists.Clear();
  TFilePieceReader file(fileName, kMaxSettingsBytes);
  TSettingsReader reader(file.Size());
  TLineDecoder decoder(reader);
  // The file is read to its end even where its lines no longer matter, so that a file beyond
  // the size limit fails the same whatever it holds.
  for (std::string_view piece = file.Next(); !piece.empty(); piece = file.Next()) {
    if (!reader.NotASettingsFile()) decoder.Feed(piece);
  }
  if (!decoder.Finish() || !reader.IsSettingsFile()) return false;
  reader.FillLists(lists);
  return true;
}

}  // namespace tolvane
