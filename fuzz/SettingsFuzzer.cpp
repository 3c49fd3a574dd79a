// Fuzz target of settings files: the bytes of a file are read into the five lists, which must be
// the file's sections; the lists are written, and read back the same wherever a round trip can
// keep them (no line that is a tag or "<END>", every character in the code page).
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "base/CodePage.h"
#include "run/RuleLists.h"
#include "settings/LineDecoder.h"
#include "settings/SettingsFile.h"

namespace tolvane::fuzz {
namespace {

bool ValidUtf8(const std::string& text) {
  std::size_t pos = 0;
  char32_t cp;
  while (pos < text.size()) {
    if (!NextUtf8(text, pos, cp)) return false;
  }
  return true;
}

// The lines of a section as the file format defines them: from the line after the first line
// that is the tag (letter case aside) to the first line that is exactly "<END>", or to the end.
TRuleList Section(const std::vector<std::string>& lines, const std::string& tag) {
  TRuleList list;
  std::size_t i = 0;
  while (i < lines.size() && !SameTagText(lines[i], tag)) ++i;
  for (++i; i < lines.size() && lines[i] != kSectionEnd; ++i) list.push_back(lines[i]);
  return list;
}

// Whether writing and reading lists gives them back unchanged.
bool SurvivesRoundTrip(const TRuleLists& lists) {
  for (const TRuleList& list : lists.Lists) {
    for (const std::string& line : list) {
      if (line == kSectionEnd || AnsiToUtf8(Utf8ToAnsi(line)) != line) return false;
      for (const TLayerKind kind : kLayerKinds) {
        if (SameTagText(line, SectionTag(kind))) return false;
      }
    }
  }
  return true;
}

void CheckWrittenBytes(const std::string& bytes, const TRuleLists& lists) {
  std::size_t lineCount = 12;
  for (const TRuleList& list : lists.Lists) lineCount += list.size();
  std::size_t lineEnds = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    Check(bytes[i] != '\0', "a written settings file holds a byte 0");
    if (bytes[i] == '\n') {
      Check(i > 0 && bytes[i - 1] == '\r', "a written line ends without CR LF");
      ++lineEnds;
    } else if (bytes[i] == '\r') {
      Check(i + 1 < bytes.size() && bytes[i + 1] == '\n', "a lone CR in a written file");
    }
  }
  Check(lineEnds == lineCount, "a written settings file has the wrong number of lines");
  Check(bytes.compare(0, 22, "QUENZ1\r\nTolvane 1.20\r\n") == 0, "wrong first lines");
  Check(bytes.size() >= 7 && bytes.compare(bytes.size() - 7, 7, "<END>\r\n") == 0,
        "a written settings file does not end with <END>");
}

}  // namespace
}  // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvane;
  using namespace tolvane::fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string input = PutFile("in.qnz", bytes);

  TRuleLists lists;
  for (TRuleList& list : lists.Lists) list = {"left over"};
  const bool answer = ReadSettingsFile(input, lists);

  const std::vector<std::string> lines = DecodeLines(bytes);
  for (const std::string& line : lines) {
    Check(ValidUtf8(line), "a decoded line is not valid UTF-8");
    Check(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
          "a decoded line holds CR, LF or a byte 0");
  }
  // A file is read in pieces: wherever they are cut, the lines are the same.
  const std::size_t pieceSize = 1 + (size > 0 ? data[size - 1] % 13 : 0);
  Check(DecodeLines(bytes, pieceSize) == lines, "the lines depend on where pieces are cut");
  const bool settings = !lines.empty() && lines.front() == kSettingsMagic;
  Check(answer == settings, "a settings file is not told from other files");
  for (const TLayerKind kind : kLayerKinds) {
    const TRuleList expected = settings ? Section(lines, SectionTag(kind)) : TRuleList();
    Check(lists[kind] == expected, std::string("wrong lines in the list of ") + SectionTag(kind));
  }

  const std::string output = PathOf("out.qnz");
  WriteSettingsFile(lists, output);
  CheckWrittenBytes(GetFile(output), lists);
  TRuleLists again;
  ReadSettingsFile(output, again);
  if (SurvivesRoundTrip(lists)) Check(again == lists, "written lists do not read back the same");
  CheckNoStrayFiles(2);
  return 0;
}
