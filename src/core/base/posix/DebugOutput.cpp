// Debug output to syslog, with a replaceable sink.
#include "base/DebugOutput.h"

#include <syslog.h>

#include <string>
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
  const std::string text(line);
  syslog(LOG_USER | LOG_DEBUG, "%s", text.c_str());
}

TDebugSink SetDebugSink(TDebugSink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace tolvane
