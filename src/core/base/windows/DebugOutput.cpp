// Debug output on Windows: OutputDebugStringW, which a debugger or DebugView shows.
#include "base/DebugOutput.h"

#include <windows.h>

#include "base/windows/WideText.h"

namespace tolvane {

void SystemDebugOutput(std::string_view line) {
  const std::wstring text = Utf8ToWide(line);
  OutputDebugStringW(text.c_str());
}

}  // namespace tolvane
