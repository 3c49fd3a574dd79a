// Test support: the system's reasons in the file messages, and the names of its devices, as the
// platform the tests run on gives them.
#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>

#include "base/FileIO.h"
#endif

namespace tolvane::testing {

#ifdef _WIN32
inline std::string MissingFileReason() {
  return SystemReason(ERROR_FILE_NOT_FOUND);
}
inline std::string MissingFolderReason() {
  return SystemReason(ERROR_PATH_NOT_FOUND);
}
inline std::string AccessDeniedReason() {
  return SystemReason(ERROR_ACCESS_DENIED);
}
// The system refuses to open a folder as a file as it refuses any file it may not open.
inline std::string IsFolderReason() {
  return SystemReason(ERROR_ACCESS_DENIED);
}
inline std::string TooLargeReason() {
  return SystemReason(ERROR_FILE_TOO_LARGE);
}
// The device that takes every byte written to it.
inline std::string NullDevice() {
  return "NUL";
}
#else
inline std::string MissingFileReason() {
  return "No such file or directory";
}
inline std::string MissingFolderReason() {
  return "No such file or directory";
}
inline std::string AccessDeniedReason() {
  return "Permission denied";
}
inline std::string IsFolderReason() {
  return "Is a directory";
}
inline std::string TooLargeReason() {
  return "File too large";
}
inline std::string NullDevice() {
  return "/dev/null";
}
#endif

}  // namespace tolvane::testing
