// Byte-order marks, UTF-16 and strict UTF-8 decoding, and line splitting, piece by piece.
#include "settings/LineDecoder.h"

#include <algorithm>

#include "base/CodePage.h"

namespace tolvane {

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::size_t kLongestMark = 3;
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The bytes of the UTF-8 sequence that lead begins, as its high bits tell; 1 for a byte that
// begins no longer sequence. Whether the sequence is valid is NextUtf8's to say.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The position of the first CR or LF in text, or its size where there is none; ascii is cleared
// where a byte before it is not ASCII.
std::size_t FindLineEnd(std::string_view text, bool& ascii) {
  std::size_t pos = 0;
  for (; pos < text.size() && text[pos] != '\n' && text[pos] != '\r'; ++pos) {
    if (static_cast<unsigned char>(text[pos]) >= 0x80) ascii = false;
  }
  return pos;
}

}  // namespace

void TLineDecoder::Feed(std::string_view bytes) {
  if (FEncoding == TEncoding::Unknown) {
    const std::size_t take = std::min(kLongestMark - FHead.size(), bytes.size());
    FHead.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (FHead.size() < kLongestMark) return;
    DecideEncoding();
  }
  FeedText(bytes);
}

bool TLineDecoder::Finish() {
  if (FEncoding == TEncoding::Unknown) DecideEncoding();
  if (FHighSurrogate != 0 && !FTextEnded) {
    FUtf16Text.clear();
    TakeUnit(0);  // a high surrogate at the end stands alone
    SplitLines(FUtf16Text, false);
  }
  if (!FUtf8Carry.empty()) FValid = false;  // the text ends inside a sequence
  if (!FLine.empty() && FValid) FSink.TakeLine(FLine);
  FLine.clear();
  return FValid;
}

void TLineDecoder::DecideEncoding() {
  std::size_t mark = 0;
  if (StartsWith(FHead, kUtf16LeMark)) {
    FEncoding = TEncoding::Utf16Le, mark = kUtf16LeMark.size();
  } else if (StartsWith(FHead, kUtf16BeMark)) {
    FEncoding = TEncoding::Utf16Be, mark = kUtf16BeMark.size();
  } else if (StartsWith(FHead, kUtf8Mark)) {
    FEncoding = TEncoding::Utf8, mark = kUtf8Mark.size();
  } else {
    FEncoding = TEncoding::Ansi;
  }
  const std::string head = std::move(FHead);
  FHead.clear();
  FeedText(std::string_view(head).substr(mark));
}

void TLineDecoder::FeedText(std::string_view bytes) {
  switch (FEncoding) {
    case TEncoding::Ansi:
      if (!FTextEnded) SplitLines(CutAtNul(bytes), true);
      break;
    case TEncoding::Utf8:
      // Bytes after a code 0 end no line but must still be valid.
      CheckUtf8(bytes);
      if (FValid && !FTextEnded) SplitLines(CutAtNul(bytes), false);
      break;
    case TEncoding::Utf16Le:
    case TEncoding::Utf16Be:
      FeedUtf16(bytes);
      break;
    case TEncoding::Unknown:
      break;
  }
}

void TLineDecoder::FeedUtf16(std::string_view bytes) {
  if (FTextEnded) return;
  const bool bigEndian = FEncoding == TEncoding::Utf16Be;
  const auto unit = [bigEndian](int first, char second) -> char32_t {
    const auto low = static_cast<unsigned char>(bigEndian ? second : first);
    const auto high = static_cast<unsigned char>(bigEndian ? first : second);
    return static_cast<char32_t>(high << 8 | low);
  };
  FUtf16Text.clear();
  std::size_t i = 0;
  if (FOddByte >= 0 && !bytes.empty()) {
    TakeUnit(unit(FOddByte, bytes[0]));
    FOddByte = -1;
    i = 1;
  }
  for (; i + 1 < bytes.size() && !FTextEnded; i += 2) {
    TakeUnit(unit(static_cast<unsigned char>(bytes[i]), bytes[i + 1]));
  }
  if (!FTextEnded && i < bytes.size()) FOddByte = static_cast<unsigned char>(bytes[i]);
  SplitLines(FUtf16Text, false);
}

void TLineDecoder::TakeUnit(char32_t unit) {
  if (FHighSurrogate != 0) {
    const char32_t high = FHighSurrogate;
    FHighSurrogate = 0;
    if (IsLowSurrogate(unit)) {
      AppendUtf8(FUtf16Text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
      return;
    }
    AppendUtf8(FUtf16Text, kReplacementCharacter);
  }
  if (unit == 0) {
    FTextEnded = true;
  } else if (IsHighSurrogate(unit)) {
    FHighSurrogate = unit;
  } else {
    AppendUtf8(FUtf16Text, IsLowSurrogate(unit) ? kReplacementCharacter : unit);
  }
}

void TLineDecoder::CheckUtf8(std::string_view bytes) {
  if (!FValid) return;
  char32_t cp;
  if (!FUtf8Carry.empty()) {
    // Complete the sequence cut at the end of the last piece and check it whole.
    const std::size_t need = SequenceLength(static_cast<unsigned char>(FUtf8Carry[0]));
    const std::size_t take = std::min(need - FUtf8Carry.size(), bytes.size());
    FUtf8Carry.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (FUtf8Carry.size() < need) return;
    std::size_t pos = 0;
    FValid = NextUtf8(FUtf8Carry, pos, cp);
    FUtf8Carry.clear();
    if (!FValid) return;
  }
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (NextUtf8(bytes, pos, cp)) continue;
    if (pos + SequenceLength(static_cast<unsigned char>(bytes[pos])) > bytes.size()) {
      FUtf8Carry = bytes.substr(pos);  // cut by the piece's end: checked with the next piece
      return;
    }
    FValid = false;
    return;
  }
}

std::string_view TLineDecoder::CutAtNul(std::string_view bytes) {
  const std::size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos) return bytes;
  FTextEnded = true;
  return bytes.substr(0, nul);
}

void TLineDecoder::SplitLines(std::string_view text, bool ansi) {
  while (!text.empty()) {
    if (FAfterCr) {
      FAfterCr = false;
      if (text.front() == '\n') {
        text.remove_prefix(1);
        continue;
      }
    }
    bool ascii = true;
    const std::size_t end = FindLineEnd(text, ascii);
    const std::string_view part = text.substr(0, end);
    const bool convert = ansi && !ascii;
    if (end == text.size()) {
      AppendToLine(part, convert);  // the line goes on in the next piece
      return;
    }
    if (FLine.empty() && !convert) {
      FSink.TakeLine(part);
    } else {
      AppendToLine(part, convert);
      FSink.TakeLine(FLine);
      FLine.clear();
    }
    const bool cr = text[end] == '\r';
    text.remove_prefix(end + 1);
    if (cr && text.empty()) FAfterCr = true;
    if (cr && !text.empty() && text.front() == '\n') text.remove_prefix(1);
  }
}

void TLineDecoder::AppendToLine(std::string_view part, bool convert) {
  if (convert) {
    FLine += AnsiToUtf8(part);
  } else {
    FLine.append(part);
  }
}

namespace {

// Keeps every line it takes.
class TLineCollector : public TLineDecoder::ILineSink {
 public:
  void TakeLine(std::string_view line) override { Lines.emplace_back(line); }
  std::vector<std::string> Lines;
};

}  // namespace

std::vector<std::string> DecodeLines(std::string_view bytes, std::size_t pieceSize) {
  TLineCollector collector;
  TLineDecoder decoder(collector);
  for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
    decoder.Feed(bytes.substr(at, pieceSize));
  }
  if (!decoder.Finish()) return {};
  return std::move(collector.Lines);
}

}  // namespace tolvane
