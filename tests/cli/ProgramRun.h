// Runs the built program as a child process with no display, and collects what it did.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tolvane::testing {

// What one run of the program gave.
struct TProgramRun {
  int ExitStatus = -1;  // -1 when the program did not exit normally (a signal)
  std::string Out;
  std::string Err;
};

// Runs program with args (without argument 0) in the folder workDir, with DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM removed from its environment, then the "NAME=value"
// entries of extraEnv added, and standard input empty. Standard output and standard error go to
// files in scratchDir. Waits for the program to end.
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workDir, const std::string& scratchDir,
                       const std::vector<std::string>& extraEnv = {});

// Two runs of program started at the same moment in workDir, each with its own standard streams
// (as RunProgram runs them).
std::pair<TProgramRun, TProgramRun> RunTogether(const std::string& program,
                                                const std::string& workDir,
                                                const std::vector<std::string>& first,
                                                const std::vector<std::string>& second);

// Whether run is one that met another run on the same file and waited too long for it: status 1,
// nothing on standard output and the program's message that the file was kept busy.
bool FailedAsBusy(const TProgramRun& run);

}  // namespace tolvane::testing
