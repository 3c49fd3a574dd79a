// The program's debug output: trace lines that no user reads (the map loader's sizes).
// They go to the system's debug output (on POSIX the system log at debug priority, on Windows
// OutputDebugStringW), never to standard output or standard error.
#pragma once

#include <functional>
#include <string_view>

namespace tolvane {

using TDebugSink = std::function<void(std::string_view)>;

// Sends one trace line (no line terminator) to the current sink.
void OutputDebugString(std::string_view line);

// Replaces the sink (an empty function restores the system's debug output) and returns the
// previous one. Tests use it to capture the lines.
TDebugSink SetDebugSink(TDebugSink sink);

// Sends one line to the system's debug output itself, past any sink: the platform's part.
void SystemDebugOutput(std::string_view line);

}  // namespace tolvane
