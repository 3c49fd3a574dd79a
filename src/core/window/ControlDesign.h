// The shapes of the windows' design tables: forms, controls, menu items and file dialogs, each
// with its design name. A front end builds its widgets from these rows and binds their events to
// the handlers the rows name; the handlers belong to the form class TForm.
#pragma once

#include <iterator>
#include <string>

#include "window/Dialogs.h"

namespace tolvane {

class TSpinEdit;

// The few kinds of control the windows are made of.
enum class TControlKind {
  Panel,        // a flat, raised frame that holds other controls
  ScrollBox,    // a box that scrolls its content horizontally
  GroupBox,     // a frame with a caption at its top left
  ListBox,      // a single-selection list of text lines, item height 13
  Button,       // a push button
  Label,        // a static text; takes no focus
  SpinEdit,     // a number box: a one-line edit with up and down arrows
  Memo,         // a read-only multi-line text that wraps, with a vertical scroll bar
  RadioButton,  // a round option button; of the radio buttons of one parent one is checked
};

// Position and size in pixels at 96 dots per inch, relative to the client area of the parent.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// How a window's frame looks.
enum class TBorderStyle {
  Single,  // fixed size; system menu, minimise and close
  Dialog,  // fixed size; system menu and close only
};

// A window: its design name, caption, border and client size.
struct TFormDesign {
  const char* Name;
  const char* Caption;
  TBorderStyle Border;
  int ClientWidth;
  int ClientHeight;
};

// One control. Controls of one parent are listed in their keyboard (tab) order; a control with
// TabOrder -1 takes no focus.
template <class TForm>
struct TControlDesign {
  std::string Name;
  TControlKind Kind;
  // The parent control's name; empty for the window's client area.
  std::string Parent;
  std::string Caption;
  TBounds Bounds;
  int TabOrder;
  // Handler of a click (buttons), or null.
  void (TForm::*Click)() = nullptr;
  // Handler of a change of the text (number boxes), or null.
  void (TForm::*Change)(TSpinEdit& sender) = nullptr;
  // A button that closes its dialog with the result OK when pressed.
  bool ClosesWithOk = false;
};

// One item of a window's menu bar. Items with an empty Menu are the menus of the bar; the
// others belong to the menu named Menu, in order. A Caption of "-" is a separator. "&" marks the
// access key. No item has a shortcut key.
template <class TForm>
struct TMenuItemDesign {
  const char* Name;
  const char* Menu;
  const char* Caption;
  void (TForm::*Click)();
};

// A file dialog owned by a window. It sets no title and no start folder.
struct TFileDialogDesign {
  const char* Name;
  TFileDialogKind Kind;
  const char* Filter;
  const char* DefaultExt;
  unsigned Options;
};

// Finds the row named name in rows, or null.
template <class TRows>
auto FindDesign(const TRows& rows, const std::string& name) -> decltype(&*std::begin(rows)) {
  for (const auto& row : rows) {
    if (row.Name == name) return &row;
  }
  return nullptr;
}

}  // namespace tolvane
