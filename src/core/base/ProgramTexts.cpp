// The error box's text and the message of a failure.
#include "base/ProgramTexts.h"

#include <new>

namespace tolvane {

std::string FailureMessage(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return kOutOfMemoryText;
  return failure.what();
}

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace tolvane
