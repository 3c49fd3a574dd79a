// Small files the window tests work on, and QString helpers.
#pragma once

#include <QString>
#include <string>

#include "testing/SmallMap.h"
#include "testing/TempFolder.h"

namespace tolvane::testing {

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace tolvane::testing
