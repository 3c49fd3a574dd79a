// Turning the bytes of a text file that another editor may have saved into lines: the encoding
// is told by a byte-order mark, and lines may end in CR LF, LF or CR.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Decodes a whole file to UTF-8 text. The first bytes pick the encoding, in this order:
// FF FE UTF-16 little-endian, FE FF UTF-16 big-endian, EF BB BF UTF-8; the mark is dropped.
// Without a mark the bytes are Windows-1252. UTF-8 is decoded strictly: any invalid sequence
// makes the whole text empty. In UTF-16 a surrogate pair gives one character, a lone surrogate
// gives U+FFFD and an odd last byte is dropped. A character with code 0 ends the text.
std::string DecodeText(std::string_view bytes);

// Splits text into lines at CR LF, a lone LF or a lone CR (LF then CR is two line ends). A line
// end at the very end starts no further line; empty text has no line. Nothing is trimmed.
std::vector<std::string> SplitLines(std::string_view text);

// SplitLines(DecodeText(bytes)).
std::vector<std::string> DecodeLines(std::string_view bytes);

}  // namespace tolvane
