// Debug output on POSIX: the system log at debug priority.
#include "base/DebugOutput.h"

#include <syslog.h>

#include <string>

namespace tolvane {

void SystemDebugOutput(std::string_view line) {
  const std::string text(line);
  syslog(LOG_USER | LOG_DEBUG, "%s", text.c_str());
}

}  // namespace tolvane
