// The program's name and how it tells a failure, shared by the window and the console.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace tolvane {

// The application title, caption of the start-up boxes and of the common error box.
inline constexpr const char* kApplicationTitle = "Furcadia Tolvane";

// The message of a failure as the common error box shows it (and the console prints it): with
// "." appended when its last character's code is above that of ".".
std::string ErrorBoxText(const std::string& message);

// The message of a failure as the user is told it: the program's own message, or "Out of
// memory" where the system had no more memory to give (std::bad_alloc, whatever its text).
inline constexpr const char* kOutOfMemoryText = "Out of memory";
std::string FailureMessage(const std::exception& failure);

// A text that names files, as the logs and the console show it: unchanged where every byte of it
// can be shown (valid UTF-8 without control characters); otherwise with a line feed written as
// "\n", a carriage return as "\r", a backslash as "\\" and every other byte that cannot be shown
// (a control character, one of a sequence that is no UTF-8) as "\x" and two hexadecimal digits, so
// that a file name with a line break cannot make a line of its own, nor one from another code
// page garble the output. Every line that takes a file name goes through it.
std::string ShownText(std::string_view text);

}  // namespace tolvane
