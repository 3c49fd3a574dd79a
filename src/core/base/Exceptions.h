// The program's failures: exceptions that carry the message a user sees. They are caught only at
// the edges: the window's guard (RunGuarded in window/ErrorBox.h) shows the common error box, the
// console (RunConsole) prints the message and sets the exit status, and the Windows window
// procedure catches what would cross a system callback.
#pragma once

#include <exception>
#include <string>

namespace tolvane {

// A failure with a message text. The common base of every failure the program raises.
class Exception : public std::exception {
 public:
  // fileName: the file the failure is about, as the user gave it, where the message does not
  // name it ("Stream read error"); empty otherwise.
  explicit Exception(std::string message, std::string fileName = {})
      : FMessage(std::move(message)), FFileName(std::move(fileName)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const std::string& FileName() const noexcept { return FFileName; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
  std::string FFileName;
};

// A text that does not read as a 32-bit integer.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A file or stream failure; the kinds below say which.
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be opened for reading: "Cannot open file "%s". %s".
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// A file that cannot be created for writing: "Cannot create file "%s". %s".
class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// A read that finds fewer bytes than it needs: "Stream read error".
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// A write that stops part-way: "Stream write error".
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// Fixed messages of the stream errors.
inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kStreamWriteError = "Stream write error";

}  // namespace tolvane
