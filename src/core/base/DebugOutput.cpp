// Debug output with a replaceable sink in front of the system's own.
#include "base/DebugOutput.h"

#include <utility>

namespace tolvane {

namespace {

TDebugSink& CurrentSink() {
  static TDebugSink sink;
  return sink;
}

}  // namespace

void OutputDebugString(std::string_view line) {
  const TDebugSink& sink = CurrentSink();
  if (sink) {
    sink(line);
    return;
  }
  SystemDebugOutput(line);
}

TDebugSink SetDebugSink(TDebugSink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace tolvane
