// The program's name and how it tells a failure, shared by the window and the console.
#pragma once

#include <exception>
#include <string>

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

}  // namespace tolvane
