// A window's menu bar made from the rows of its menu table: menus with their items and
// separators, captions with their access keys ("&"), each item's command id told by its row.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "WinApi.h"
#include "WinControls.h"
#include "base/windows/WideText.h"
#include "window/ControlDesign.h"

namespace tolvane {

// The menu bar of rows; the item of row i gets the command id firstCommand + i. The window that
// takes the bar destroys it.
template <class TForm>
HMENU CreateMenuBar(const std::vector<TMenuItemDesign<TForm>>& rows, int firstCommand) {
  HMENU bar = Created(CreateMenu(), "the menu bar");
  std::map<std::string, HMENU> menus;
  int command = firstCommand;
  for (const TMenuItemDesign<TForm>& row : rows) {
    const std::wstring caption = Utf8ToWide(row.Caption);
    if (*row.Menu == '\0') {
      HMENU menu = Created(CreatePopupMenu(), "the menu \"" + std::string(row.Caption) + "\"");
      AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu), caption.c_str());
      menus[row.Name] = menu;
    } else if (caption == L"-") {
      AppendMenuW(menus.at(row.Menu), MF_SEPARATOR, command, nullptr);
    } else {
      AppendMenuW(menus.at(row.Menu), MF_STRING, command, caption.c_str());
    }
    ++command;
  }
  return bar;
}

// The command id of the item named name, or 0 where no row has that name.
template <class TForm>
int MenuItemCommand(const std::vector<TMenuItemDesign<TForm>>& rows, int firstCommand,
                    const std::string& name) {
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (rows[index].Name == name) return firstCommand + static_cast<int>(index);
  }
  return 0;
}

// The row of command id command, or null.
template <class TForm>
const TMenuItemDesign<TForm>* MenuItemOf(const std::vector<TMenuItemDesign<TForm>>& rows,
                                         int firstCommand, int command) {
  const int index = command - firstCommand;
  return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[index] : nullptr;
}

}  // namespace tolvane
