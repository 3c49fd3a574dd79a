// The system's 8-bit code page of map headers, settings files and logs, and the UTF-8 helpers
// that move text between it and the program's internal UTF-8. On Windows it is the system's ANSI
// code page; elsewhere it is Windows-1252, the ANSI code page of the maps' home systems.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// Decodes 8-bit bytes to UTF-8. In Windows-1252 every byte has a character: the five bytes that
// it leaves undefined become U+0081, U+008D, U+008F, U+0090 and U+009D, so AnsiToUtf8 followed by
// Utf8ToAnsi gives back every byte string unchanged (Windows' own table does the same).
std::string AnsiToUtf8(std::string_view bytes);

// Encodes UTF-8 text in the code page. A character the code page cannot hold becomes a look-alike
// where one exists (a Latin letter without its accent, a plain hyphen for a dash; on Windows the
// system's best-fit substitute) and the code page's default character ("?") otherwise; every byte
// of an invalid UTF-8 sequence becomes "?".
std::string Utf8ToAnsi(std::string_view text);

// Appends the UTF-8 form of code point cp (which must be a Unicode scalar value) to out.
void AppendUtf8(std::string& out, char32_t cp);

// Reads one strictly valid UTF-8 sequence at text[pos]: on success stores the code point, moves
// pos past the sequence and returns true; on an invalid, overlong or truncated sequence, or a
// surrogate, returns false and leaves pos alone.
bool NextUtf8(std::string_view text, std::size_t& pos, char32_t& cp);

}  // namespace tolvane
