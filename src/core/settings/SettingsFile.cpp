// Reading and writing settings files.
#include "settings/SettingsFile.h"

#include <algorithm>
#include <array>

#include "base/CodePage.h"
#include "base/FileIO.h"
#include "base/TextFileWriter.h"
#include "settings/TextDecoding.h"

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

}  // namespace

const char* SectionTag(TLayerKind kind) {
  return kSectionTags[static_cast<std::size_t>(kind)];
}

bool SameTagText(const std::string& line, const std::string& tag) {
  std::size_t linePos = 0;
  for (const char tagChar : tag) {
    char32_t cp;
    if (!NextUtf8(line, linePos, cp)) return false;
    if (FoldCase(cp) != FoldCase(static_cast<unsigned char>(tagChar))) return false;
  }
  return linePos == line.size();
}

void WriteSettingsFile(const TRuleLists& lists, const std::string& fileName) {
  std::vector<std::string> lines = {kSettingsMagic, kSettingsVersion};
  for (const TLayerKind kind : kLayerKinds) {
    lines.emplace_back(SectionTag(kind));
    lines.insert(lines.end(), lists[kind].begin(), lists[kind].end());
    lines.emplace_back(kSectionEnd);
  }
  SaveLinesToFile(lines, fileName);
}

void ReadSettingsFile(const std::string& fileName, TRuleLists& lists) {
  lists.Clear();
  const std::vector<std::string> lines = DecodeLines(ReadWholeFile(fileName, kMaxSettingsBytes));
  if (lines.empty() || lines.front() != kSettingsMagic) return;
  for (const TLayerKind kind : kLayerKinds) ReadSection(lines, SectionTag(kind), lists[kind]);
}

void ReadSection(const std::vector<std::string>& lines, const std::string& tag, TRuleList& list) {
  const auto isTag = [&](const std::string& line) { return SameTagText(line, tag); };
  const auto tagLine = std::find_if(lines.begin(), lines.end(), isTag);
  if (tagLine == lines.end()) return;
  const auto end = std::find(tagLine + 1, lines.end(), kSectionEnd);
  list.insert(list.end(), tagLine + 1, end);
}

}  // namespace tolvane
