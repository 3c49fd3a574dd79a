// Text between the program's UTF-8 and the UTF-16 of the Windows API: file names, the command
// line, debug lines and message texts.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The UTF-16 form of UTF-8 text. A byte that is not part of a valid UTF-8 sequence becomes
// U+FFFD, as the system converts it.
std::wstring Utf8ToWide(std::string_view text);

// The UTF-8 form of UTF-16 text. A lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::wstring_view text);

}  // namespace tolvane
