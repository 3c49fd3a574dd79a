// TWinListBox: a list box of rule lines on the Windows API.
#include "WinListBox.h"

#include "base/windows/WideText.h"

namespace tolvane {

namespace {

// Adds the line at the end of the list; the box is not sorted, so the order of calls is the order
// of the lines.
void AddItem(HWND box, const std::string& line) {
  SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(line).c_str()));
}

}  // namespace

std::vector<std::string> TWinListBox::Lines() const {
  const int count = static_cast<int>(SendMessageW(FBox, LB_GETCOUNT, 0, 0));
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  std::wstring item;
  for (int index = 0; index < count; ++index) {
    // Each item is read by asking its length first, giving one more character for the terminating
    // null, then trimming back to that length.
    const LRESULT length = SendMessageW(FBox, LB_GETTEXTLEN, index, 0);
    item.assign(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(FBox, LB_GETTEXT, index, reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<std::size_t>(length));
    lines.push_back(WideToUtf8(item));
  }
  return lines;
}

void TWinListBox::SetLines(const TRuleList& lines) {
  // Drawn once at the end: a list may hold every rule a layer can have.
  SendMessageW(FBox, WM_SETREDRAW, FALSE, 0);
  SendMessageW(FBox, LB_RESETCONTENT, 0, 0);
  for (const std::string_view line : lines) AddItem(FBox, std::string(line));
  SendMessageW(FBox, WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on does not repaint the box, so the whole box is marked for painting here.
  InvalidateRect(FBox, nullptr, TRUE);
}

int TWinListBox::SelectedIndex() const {
  const LRESULT selected = SendMessageW(FBox, LB_GETCURSEL, 0, 0);
  // LB_ERR means nothing is selected, which callers see as -1.
  return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

void TWinListBox::Append(const std::string& line) {
  AddItem(FBox, line);
}

void TWinListBox::Delete(int index) {
  SendMessageW(FBox, LB_DELETESTRING, index, 0);
  // The selection is cleared so that SelectedIndex gives -1 rather than pointing at the line that
  // moved into the deleted place.
  SendMessageW(FBox, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void TWinListBox::Clear() {
  SendMessageW(FBox, LB_RESETCONTENT, 0, 0);
}

}  // namespace tolvane
