// Turning the bytes of a text file that another editor may have saved into lines, piece by piece
// as the file is read: the encoding is told by a byte-order mark, and lines may end in CR LF, LF
// or CR.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Decodes the bytes of a text file, given in pieces of any size, into lines of UTF-8 text and
// hands each line to a sink as soon as it is complete; the result does not depend on where the
// pieces are cut. The first bytes pick the encoding, in this order: FF FE UTF-16 little-endian,
// FE FF UTF-16 big-endian, EF BB BF UTF-8; the mark is dropped. Without a mark the bytes are
// Windows-1252. UTF-8 is decoded strictly: any invalid sequence, anywhere in the file, makes the
// whole text empty. In UTF-16 a surrogate pair gives one character, a lone surrogate gives
// U+FFFD and an odd last byte is dropped. A character with code 0 ends the text.
//
// Lines end at CR LF, a lone LF or a lone CR (LF then CR is two line ends). A line end at the very
// end starts no further line; empty text has no line. Nothing is trimmed.
class TLineDecoder {
 public:
  // What takes the lines, one by one, in order.
  class ILineSink {
   public:
    virtual ~ILineSink() = default;
    // line is UTF-8 text without its line end, valid only during the call.
    virtual void TakeLine(std::string_view line) = 0;
  };

  explicit TLineDecoder(ILineSink& sink) : FSink(sink) {}

  // The next piece of the file's bytes: gives the sink every line that it completes.
  void Feed(std::string_view bytes);
  // The end of the file: gives the last line where it has no line end. Returns false when the
  // text is not valid UTF-8 after a UTF-8 mark; then the whole text counts as empty, and the sink
  // must drop the lines it took.
  bool Finish();

 private:
  enum class TEncoding { Unknown, Ansi, Utf8, Utf16Le, Utf16Be };

  // Picks the encoding from the first bytes and feeds what follows the mark.
  void DecideEncoding();
  // Bytes after the mark.
  void FeedText(std::string_view bytes);
  void FeedUtf16(std::string_view bytes);
  // One UTF-16 code unit, appended to FUtf16Text as UTF-8.
  void TakeUnit(char32_t unit);
  // Checks that bytes continue valid UTF-8, holding back a sequence cut at the piece's end.
  void CheckUtf8(std::string_view bytes);
  // bytes up to the first code 0, which ends the text.
  std::string_view CutAtNul(std::string_view bytes);
  // Splits text into lines; ansi: the text is Windows-1252, not UTF-8.
  void SplitLines(std::string_view text, bool ansi);
  void AppendToLine(std::string_view part, bool convert);

  ILineSink& FSink;
  TEncoding FEncoding = TEncoding::Unknown;
  std::string FHead;            // the first bytes, until they tell the encoding
  bool FTextEnded = false;      // a character with code 0 was met
  bool FValid = true;           // no invalid UTF-8 after a UTF-8 mark so far
  std::string FUtf8Carry;       // a UTF-8 sequence cut at the end of the last piece
  int FOddByte = -1;            // a UTF-16 byte whose partner is in the next piece
  char32_t FHighSurrogate = 0;  // a high surrogate whose low one may come next
  std::string FUtf16Text;       // a UTF-16 piece as UTF-8 (its buffer is reused)
  std::string FLine;            // the current line where it spans pieces or is converted
  bool FAfterCr = false;        // the last line ended at a CR that was the last of a piece
};

// The lines of a whole file's bytes, as TLineDecoder gives them when it is fed pieces of at most
// pieceSize bytes (which changes nothing); none when the text is not valid.
std::vector<std::string> DecodeLines(std::string_view bytes,
                                     std::size_t pieceSize = std::string_view::npos);

}  // namespace tolvane
