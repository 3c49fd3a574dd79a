// What one processing run is asked to do: its files and whether its results are shown.
#pragma once

#include <string>

namespace tolvane {

// The files of one run and its silence. Empty log names mean "not saved". InputFile and
// OutputFile may name the same file.
struct TRunRequest {
  std::string InputFile;
  std::string OutputFile;
  std::string LogFile;
  std::string DetailedLogFile;
  // No results are shown: the summary is kept only to save it, the detailed log likewise.
  bool Silent = false;
};

}  // namespace tolvane
