// Extending a settings file: the check that it would be written back as it is, and why not.
#include "settings/SettingsFileExtension.h"

#include <algorithm>

#include "base/CodePage.h"
#include "base/Exceptions.h"
#include "base/FilePieceReader.h"
#include "base/FileUpdateLock.h"
#include "base/Folders.h"
#include "settings/SettingsFile.h"

namespace tolvane {

namespace {

std::string ReadWholeFile(const std::string& fileName) {
  TFilePieceReader file(fileName, kMaxSettingsBytes);
  std::string bytes;
  for (std::string_view piece = file.Next(); !piece.empty(); piece = file.Next()) {
    bytes.append(piece);
  }
  return bytes;
}

bool StartsWith(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

// The encoding a byte-order mark at the start of bytes names, or nullptr.
const char* MarkedEncoding(const std::string& bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return "UTF-8";
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) return "UTF-16";
  return nullptr;
}

// Whether every line of bytes ends in CR LF, the last one too.
bool AllLinesEndInCrLf(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return bytes.empty() || bytes.back() == '\n';
}

// The lines of a text whose lines all end in CR LF.
std::vector<std::string_view> CrLfLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Why the file's bytes are not those that writing back its lists gives (written).
std::string WhyNotWrittenBack(const std::string& bytes, const std::string& written) {
  if (const char* encoding = MarkedEncoding(bytes)) {
    return std::string("it is written in ") + encoding +
           ", and would be written back in the 8-bit code page";
  }
  if (bytes.find('\0') != std::string::npos) {
    return "it holds a character 0, after which nothing is read";
  }
  if (!AllLinesEndInCrLf(bytes)) return "its lines do not all end in CR LF";
  const std::vector<std::string_view> have = CrLfLines(bytes);
  const std::vector<std::string_view> want = CrLfLines(written);
  const auto [at, wanted] = std::mismatch(have.begin(), have.end(), want.begin(), want.end());
  const std::string number = std::to_string(at - have.begin() + 1);
  const std::string rule =
      " (a file is extended only when it holds its five sections in order, each closed by "
      "\"<END>\", and no other line)";
  if (at == have.end()) {
    return "it ends where line " + number + " would be \"" + AnsiToUtf8(*wanted) + "\"" + rule;
  }
  return "line " + number + " (\"" + AnsiToUtf8(*at) + "\") would not be written back as it is" +
         rule;
}

}  // namespace

void AppendToSettingsFile(const std::string& fileName, TLayerKind kind,
                          const std::vector<std::string>& lines) {
  // Read and written back under the file's update lock, so that two runs adding at once both add.
  const TFileUpdateLock lock(fileName);
  TRuleLists lists;
  if (PathKindOf(fileName) != TPathKind::Missing) {
    const std::string bytes = ReadWholeFile(fileName);
    const auto refuse = [&](const std::string& why) {
      return Exception("Cannot add to \"" + fileName + "\": " + why);
    };
    if (!ReadSettingsFile(fileName, lists)) throw refuse("it is not a settings file");
    const std::string written = SettingsFileBytes(lists);
    if (bytes != written) throw refuse(WhyNotWrittenBack(bytes, written));
  }
  TRuleList& list = lists[kind];
  list.reserve(list.size() + lines.size());
  for (const std::string& line : lines) list.push_back(line);
  WriteSettingsFile(lists, fileName);
}

}  // namespace tolvane
