// Tests of the Windows window as a user works it, under Wine on a virtual display: the real
// windows stand where the design tables put them (scaled by the screen's DPI), and real messages
// (button clicks, typed characters, arrow clicks and keys, menu commands) reach the handlers, the
// dialogs answered by the scripted dialog layer. The real dialog layer is driven once through
// the system's own boxes and file dialog. What the handlers do is tested in the core.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UiMetrics.h"
#include "WinAddRangeForm.h"
#include "WinControls.h"
#include "WinDialogs.h"
#include "WinQuenz.h"
#include "WinReportForm.h"
#include "WinResultForm.h"
#include "WinScrollBox.h"
#include "WinSpinEdit.h"
#include "WinWindow.h"
#include "WindowPicture.h"
#include "base/Exceptions.h"
#include "base/windows/WideText.h"
#include "testing/ScriptedDialogs.h"
#include "testing/SmallMap.h"
#include "testing/TempFolder.h"
#include "window/AddRangeForm.h"
#include "window/AddRangeFormDesign.h"
#include "window/CentreRect.h"
#include "window/FileDialog.h"
#include "window/QuenzDesign.h"
#include "window/ReportForm.h"
#include "window/ReportFormDesign.h"
#include "window/ResFormU1.h"
#include "window/ResultFormDesign.h"

namespace tolvane::testing {
namespace {

const TUiMetrics& Metrics() {
  static const TUiMetrics metrics;
  return metrics;
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return WideToUtf8(name);
}

std::string Text(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return WideToUtf8(text);
}

LONG_PTR Style(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

// A window's rectangle in the client coordinates of another.
RECT RectIn(HWND window, HWND reference) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT ScaledRect(const TBounds& bounds) {
  const TBounds scaled = Metrics().Scale(bounds);
  return {scaled.Left, scaled.Top, scaled.Left + scaled.Width, scaled.Top + scaled.Height};
}

std::string Describe(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
         std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

// Whether window is the system control of kind.
bool IsOfKind(HWND window, TControlKind kind) {
  const std::string name = ClassOf(window);
  const LONG_PTR style = Style(window);
  switch (kind) {
    case TControlKind::Panel:
      return name == "TolvanePanel";
    case TControlKind::ScrollBox:
      return name == "TolvaneScrollBox" && (style & WS_HSCROLL);
    case TControlKind::GroupBox:
      return name == "Button" && (style & BS_TYPEMASK) == BS_GROUPBOX;
    case TControlKind::ListBox:
      return name == "ListBox" && !(style & (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
    case TControlKind::Button:
      return name == "Button" && (style & BS_TYPEMASK) == BS_PUSHBUTTON;
    case TControlKind::RadioButton:
      return name == "Button" && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    case TControlKind::Label:
      return name == "Static";
    case TControlKind::SpinEdit:
      return name == "Edit" && !(style & ES_MULTILINE) &&
             ClassOf(GetWindow(window, GW_HWNDNEXT)) == "msctls_updown32";
    case TControlKind::Memo:
      return name == "Edit" && (style & ES_MULTILINE) && (style & ES_READONLY) &&
             (style & WS_VSCROLL) && !(style & ES_AUTOHSCROLL);
  }
  return false;
}

// The place a control takes: a number box is its field with its arrows.
RECT ControlRect(HWND control, TControlKind kind, HWND reference) {
  RECT rect = RectIn(control, reference);
  if (kind == TControlKind::SpinEdit) {
    RECT arrows = RectIn(GetWindow(control, GW_HWNDNEXT), reference);
    UnionRect(&rect, &rect, &arrows);
  }
  return rect;
}

void ExpectProgramFont(HWND control, const std::string& name) {
  LOGFONTW font = {};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  EXPECT_EQ(WideToUtf8(font.lfFaceName), "Tahoma") << name;
  // 8 points: 11 pixels at 96 dpi.
  EXPECT_EQ(font.lfHeight, -MulDiv(8, Metrics().Dpi(), 72)) << name;
}

// Checks every row of a design table against the controls of window: kind, parent, caption,
// place and size in the parent's client area, font; and that the controls that take focus come
// in the table's order as the Tab key walks them.
template <class TRows>
void ExpectControlsAsTheTableSays(HWND window, const TRows& rows,
                                  const std::function<HWND(const std::string&)>& control) {
  std::vector<std::string> expectedTabOrder;
  std::map<HWND, std::string> names;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    HWND handle = control(row.Name);
    ASSERT_TRUE(IsWindow(handle));
    names[handle] = row.Name;
    EXPECT_TRUE(IsOfKind(handle, row.Kind)) << ClassOf(handle);
    HWND parent = row.Parent.empty() ? window : control(row.Parent);
    EXPECT_TRUE(IsChild(parent, handle));
    EXPECT_EQ(Describe(ControlRect(handle, row.Kind, parent)), Describe(ScaledRect(row.Bounds)));
    if (row.Kind == TControlKind::Button || row.Kind == TControlKind::GroupBox ||
        row.Kind == TControlKind::Label || row.Kind == TControlKind::RadioButton) {
      EXPECT_EQ(Text(handle), row.Caption);
    }
    if (row.Kind != TControlKind::Panel && row.Kind != TControlKind::ScrollBox) {
      ExpectProgramFont(handle, row.Name);
    }
    if (Style(handle) & WS_TABSTOP) expectedTabOrder.push_back(row.Name);
  }
  std::vector<std::string> tabOrder;
  HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
  HWND next = first;
  do {
    tabOrder.push_back(names.count(next) ? names[next] : "?" + ClassOf(next));
    next = GetNextDlgTabItem(window, next, FALSE);
  } while (next != nullptr && next != first && tabOrder.size() <= names.size());
  EXPECT_EQ(tabOrder, expectedTabOrder);
}

// Handles every waiting message but the request to end, which is reported instead.
bool HandleMessages() {
  bool quit = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit = true;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return quit;
}

std::vector<std::string> ListLines(HWND list) {
  std::vector<std::string> lines;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    std::wstring line(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)) + 1,
                      L'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line.data()));
    lines.push_back(WideToUtf8(line.c_str()));
  }
  return lines;
}

// A mouse click at the client point (x, y) of window.
void ClickAt(HWND window, int x, int y) {
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Keys typed one after the other by a timer of this thread, each to the control that has the
// focus when it is typed, so that whichever loop runs then (a window's modal loop, or the test's
// own) handles them as it handles the user's keys. Shift is held down for a key that says so.
class TTypist {
 public:
  struct TKey {
    WPARAM Key;
    bool Shift = false;
  };

  explicit TTypist(std::vector<TKey> keys) : FKeys(std::move(keys)) {
    Current() = this;
    FTimer = SetTimer(nullptr, 0, 50, &TTypist::OnTimer);
  }
  ~TTypist() {
    KillTimer(nullptr, FTimer);
    Current() = nullptr;
    HoldShift(false);
  }

  // The control that had the focus before each key, and once all are typed, after the last.
  const std::vector<HWND>& Focus() const { return FFocus; }
  bool Done() const { return FFocus.size() > FKeys.size(); }

 private:
  static TTypist*& Current() {
    static TTypist* current = nullptr;
    return current;
  }
  static void HoldShift(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    TTypist* self = Current();
    if (self == nullptr || self->Done()) return;
    HWND focus = GetFocus();
    self->FFocus.push_back(focus);
    if (self->Done()) return;
    const TKey& key = self->FKeys[self->FFocus.size() - 1];
    HoldShift(key.Shift);
    PostMessageW(focus, WM_KEYDOWN, key.Key, 1);
    PostMessageW(focus, WM_KEYUP, key.Key, 0xC0000001);
  }

  std::vector<TKey> FKeys;
  std::vector<HWND> FFocus;
  UINT_PTR FTimer;
};

class WinQuenzTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
  }

  void SetUp() override { Open({}); }

  void TearDown() override {
    FWindow.reset();
    HandleMessages();
  }

  void Open(const std::vector<std::string>& args) {
    FWindow.reset();
    HandleMessages();
    FWindow = std::make_unique<TWinQuenz>(FDialogs, Metrics(), args);
    // A silent batch job has queued the window's release: the program's loop handles it.
    if (FWindow->Quenz().Released()) return;
    ShowWindow(FWindow->Handle(), SW_SHOWNORMAL);
    HandleMessages();
  }

  HWND Control(const std::string& name) const { return FWindow->Control(name); }
  void Click(const std::string& button) { SendMessageW(Control(button), BM_CLICK, 0, 0); }
  void Choose(const std::string& menuItem) {
    SendMessageW(FWindow->Handle(), WM_COMMAND, MAKEWPARAM(TWinQuenz::MenuCommand(menuItem), 0), 0);
  }
  std::vector<std::string> Lines(const std::string& list) { return ListLines(Control(list)); }

  // Replaces a number box's text by typing: all selected, then one character after the other.
  void Type(const std::string& box, const std::string& text) {
    HWND edit = Control(box);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (char character : text) SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(character), 1);
  }
  // A click on the up (steps > 0) or down arrow of a number box.
  void ClickArrow(const std::string& box, int steps) {
    HWND arrows = FWindow->NumberBox(box).UpDown();
    RECT client;
    GetClientRect(arrows, &client);
    ClickAt(arrows, client.right / 2, steps > 0 ? client.bottom / 4 : client.bottom * 3 / 4);
  }
  void PressKey(const std::string& box, WPARAM key) {
    HWND edit = Control(box);
    SetFocus(edit);
    SendMessageW(edit, WM_KEYDOWN, key, 1);
    SendMessageW(edit, WM_KEYUP, key, 0xC0000001);
  }
  std::string BoxText(const std::string& box) { return Text(Control(box)); }

  // Handles messages as the program's loop does, with the main window's dialog keyboard, until
  // typist has typed every key.
  void HandleMessagesUntilTyped(const TTypist& typist) {
    MSG message;
    while (!typist.Done() && GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (FWindow->HandleDialogMessage(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The design names of controls of the main window, "?" for any other window.
  std::vector<std::string> Names(const std::vector<HWND>& controls) const {
    std::vector<std::string> names;
    for (HWND control : controls) {
      names.emplace_back("?");
      for (const auto& row : QuenzControls()) {
        if (Control(row.Name) == control) names.back() = row.Name;
      }
    }
    return names;
  }

  TScriptedDialogs FDialogs;
  TTempFolder FFolder;
  std::unique_ptr<TWinQuenz> FWindow;
};

TEST_F(WinQuenzTest, RunsAtTheDpiItWasAskedFor) {
  const char* expected = std::getenv("TOLVANE_EXPECT_DPI");
  if (expected == nullptr) GTEST_SKIP() << "TOLVANE_EXPECT_DPI is not set";
  EXPECT_EQ(Metrics().Dpi(), std::atoi(expected));
}

TEST_F(WinQuenzTest, WindowStandsAsTheTablesSay) {
  HWND window = FWindow->Handle();
  EXPECT_EQ(Text(window), "Furcadia Tolvane");
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, Metrics().Scale(620));
  EXPECT_EQ(client.bottom, Metrics().Scale(247));
  const LONG_PTR style = Style(window);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
  ExpectControlsAsTheTableSays(window, QuenzControls(),
                               [this](const std::string& name) { return Control(name); });
  for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
    EXPECT_EQ(BoxText(editor.OldNumber), "0");
    EXPECT_EQ(BoxText(editor.NewNumber), "0");
    EXPECT_EQ(SendMessageW(Control(editor.List), LB_GETITEMHEIGHT, 0, 0), Metrics().Scale(13));
  }
}

TEST_F(WinQuenzTest, StripScrollsToItsRightEndAndBack) {
  HWND box = Control("ScrollBox1");
  RECT client;
  GetClientRect(box, &client);
  EXPECT_GE(client.bottom, Metrics().Scale(181)) << "the groups fit the box's height";
  SendMessageW(box, WM_HSCROLL, SB_RIGHT, 0);
  const RECT effects = RectIn(Control("GroupBox5"), box);
  EXPECT_EQ(effects.right, client.right) << "Effects ends at the box's right edge";
  EXPECT_GT(ScrollBoxPosition(box), 0);
  FWindow->Quenz().Fire(&TQuenz::Process1Click);  // cancelled at once: no file answers
  FWindow->ScrollToLeft();
  EXPECT_EQ(RectIn(Control("GroupBox1"), box).left, Metrics().Scale(-1));
  EXPECT_EQ(ScrollBoxPosition(box), 0);
}

// A control of the strip that takes the focus out of sight is scrolled into view, whichever
// way the focus comes (here the program's own, as Tab and clicks end in the same call).
TEST_F(WinQuenzTest, StripShowsTheControlThatTakesTheFocus) {
  HWND box = Control("ScrollBox1");
  RECT client;
  GetClientRect(box, &client);
  for (const char* name : {"EffectList", "Button4", "ObjectList", "Button15"}) {
    SetFocus(Control(name));
    HandleMessages();
    EXPECT_EQ(GetFocus(), Control(name));
    const RECT rect = RectIn(Control(name), box);
    EXPECT_GE(rect.left, 0) << name;
    EXPECT_LE(rect.right, client.right) << name;
  }
  // Focus on a control in sight moves nothing.
  const int position = ScrollBoxPosition(box);
  SetFocus(Control("Button14"));
  EXPECT_EQ(ScrollBoxPosition(box), position);
}

TEST_F(WinQuenzTest, MenuBarStandsAsTheTableSays) {
  std::vector<std::string> expected;
  for (const auto& row : QuenzMenu()) expected.push_back(row.Caption);
  std::vector<std::string> shown;
  HMENU bar = GetMenu(FWindow->Handle());
  for (int menu = 0; menu < GetMenuItemCount(bar); ++menu) {
    wchar_t caption[64] = {};
    GetMenuStringW(bar, menu, caption, 64, MF_BYPOSITION);
    shown.push_back(WideToUtf8(caption));
    HMENU items = GetSubMenu(bar, menu);
    for (int item = 0; item < GetMenuItemCount(items); ++item) {
      MENUITEMINFOW info = {};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_FTYPE | MIIM_ID;
      GetMenuItemInfoW(items, item, TRUE, &info);
      GetMenuStringW(items, item, caption, 64, MF_BYPOSITION);
      shown.push_back((info.fType & MFT_SEPARATOR) ? "-" : WideToUtf8(caption));
      // No item has a shortcut key shown beside it.
      EXPECT_EQ(shown.back().find('\t'), std::string::npos);
    }
  }
  EXPECT_EQ(shown, expected);
}

TEST_F(WinQuenzTest, NumberBoxesTakeTypingArrowsAndKeys) {
  for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
    SCOPED_TRACE(editor.Caption);
    // An old number never stays below 0; a lone minus sign is left alone.
    Type(editor.OldNumber, "-");
    EXPECT_EQ(BoxText(editor.OldNumber), "-");
    Type(editor.OldNumber, "-7");
    EXPECT_EQ(BoxText(editor.OldNumber), "0");
    ClickArrow(editor.OldNumber, -1);
    PressKey(editor.OldNumber, VK_DOWN);
    EXPECT_EQ(BoxText(editor.OldNumber), "0");
    ClickArrow(editor.OldNumber, +1);
    PressKey(editor.OldNumber, VK_UP);
    EXPECT_EQ(BoxText(editor.OldNumber), "2");
    // A new number steps below 0 and back up, and no step leaves the 32-bit range.
    ClickArrow(editor.NewNumber, -1);
    EXPECT_EQ(BoxText(editor.NewNumber), "-1");
    PressKey(editor.NewNumber, VK_UP);
    ClickArrow(editor.NewNumber, +1);
    EXPECT_EQ(BoxText(editor.NewNumber), "1");
    Type(editor.NewNumber, "2147483647");
    ClickArrow(editor.NewNumber, +1);
    EXPECT_EQ(BoxText(editor.NewNumber), "2147483647");
  }
}

TEST_F(WinQuenzTest, RuleEditorButtonsReachTheirHandlers) {
  for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
    SCOPED_TRACE(editor.Caption);
    Type(editor.OldNumber, "12");
    Type(editor.NewNumber, "-40");
    Click(editor.Add);
    Click(editor.Add);
    EXPECT_EQ(Lines(editor.List), (std::vector<std::string>{"12->-40", "12->-40"}));
    Click(editor.Del);  // nothing selected: nothing deleted
    EXPECT_EQ(Lines(editor.List).size(), 2u);
    HWND list = Control(editor.List);
    RECT item;
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    ClickAt(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    Click(editor.Del);
    EXPECT_EQ(Lines(editor.List), std::vector<std::string>{"12->-40"});
    FDialogs.MessageAnswers = {TMessageResult::Cancel, TMessageResult::Ok};
    Click(editor.Clr);
    EXPECT_EQ(Lines(editor.List).size(), 1u);
    Click(editor.Clr);
    EXPECT_TRUE(Lines(editor.List).empty());
  }
  ASSERT_EQ(FDialogs.Messages.size(), 2 * RuleEditorDesigns().size());
  EXPECT_EQ(FDialogs.Messages[0].Caption, "Query");
  EXPECT_EQ(FDialogs.Messages[0].Icon, TMessageIcon::Question);
  EXPECT_EQ(FDialogs.Messages[0].Buttons, TMessageButtons::OkCancel);
}

// How one case of a processing run starts and how its results dialog is closed.
struct TProcessCase {
  const char* Name;
  bool FromMenu;         // the item "Process..." rather than the button "Process a Map"
  bool CloseWithButton;  // the close button rather than "Finish"
};

class WinQuenzProcessTest : public WinQuenzTest,
                            public ::testing::WithParamInterface<TProcessCase> {};

TEST_P(WinQuenzProcessTest, RunShowsTheResultsDialogAsTheTablesSay) {
  const TProcessCase& runCase = GetParam();
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"5->9"};
  FWindow->Quenz().SetRuleLists(lists);
  const std::string input = FFolder / "in.map";
  const std::string output = FFolder / "out.map";
  const std::string detailed = FFolder / "details.txt";
  WriteFile(input, SmallMapBytes());
  FDialogs.FileAnswers = {input, output, detailed};
  HWND dialogWindow = nullptr;
  bool finished = false;
  FDialogs.OnShowModal = [&](TResultForm& form) {
    auto& dialog = dynamic_cast<TWinResultForm&>(form.View());
    dialogWindow = dialog.Handle();
    EXPECT_EQ(GetWindow(dialogWindow, GW_OWNER), FWindow->Handle());
    EXPECT_EQ(Text(dialogWindow), "Tolvane Results");
    RECT client;
    GetClientRect(dialogWindow, &client);
    EXPECT_EQ(client.right, Metrics().Scale(385));
    EXPECT_EQ(client.bottom, Metrics().Scale(285));
    const LONG_PTR style = Style(dialogWindow);
    EXPECT_TRUE((style & WS_SYSMENU) &&
                !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)));
    EXPECT_TRUE(GetWindowLongPtrW(dialogWindow, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    const TWindowRect centred = CentreRect(FWindow->Bounds(), dialog.Bounds());
    EXPECT_EQ(dialog.Bounds().Left, centred.Left);
    EXPECT_EQ(dialog.Bounds().Top, centred.Top);
    ExpectControlsAsTheTableSays(dialogWindow, ResultFormControls(),
                                 [&](const std::string& name) { return dialog.Control(name); });
    // The memo shows the summary and takes no typing.
    HWND memo = dialog.Control("Memo1");
    const std::string summary = Text(memo);
    SendMessageW(memo, WM_CHAR, 'x', 1);
    EXPECT_EQ(Text(memo), summary);
    EXPECT_EQ(summary.rfind("==Furcadia Tolvane Summary==\r\nInput: " + input, 0), 0u) << summary;
    EXPECT_NE(summary.find("\r\n5->9=1\r\n"), std::string::npos) << summary;
    // The user saves the detailed log, then ends the dialog; meanwhile the main window is shut.
    PostMessageW(dialog.Control("Button1"), BM_CLICK, 0, 0);
    if (runCase.CloseWithButton) {
      PostMessageW(dialogWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
      PostMessageW(dialog.Control("OkBtn"), BM_CLICK, 0, 0);
    }
    finished = dialog.ShowModal();
    EXPECT_TRUE(IsWindowEnabled(FWindow->Handle()));
  };
  if (runCase.FromMenu) {
    Choose("Process1");
  } else {
    Click("Button10");
  }
  ASSERT_EQ(FDialogs.ModalShows.size(), 1u);
  EXPECT_EQ(finished, !runCase.CloseWithButton);
  EXPECT_TRUE(FDialogs.Messages.empty());
  EXPECT_FALSE(IsWindow(dialogWindow)) << "the results dialog goes with its run";
  EXPECT_EQ(ReadFile(output)[SmallMapObjectOffset()], '\x09');
  EXPECT_NE(ReadFile(detailed).find("Object: 5->9 at 0,0\r\n"), std::string::npos);
  ASSERT_EQ(FDialogs.FileRequests.size(), 3u);
  EXPECT_EQ(FDialogs.FileRequests[2].Filter, kResultSaveDialog1.Filter);
}

TEST_F(WinQuenzTest, ToolsMenuShowsItsReportsInDialogsAsTheTablesSay) {
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"5->9"};
  lists[TLayerKind::Walls] = {"5->300"};
  FWindow->Quenz().SetRuleLists(lists);
  const std::string map = FFolder / "small.map";
  const std::string text = FFolder / "report.txt";
  WriteFile(map, SmallMapBytes());
  std::vector<std::string> memos;
  FDialogs.OnShowReport = [&](TReportForm& form) {
    auto& dialog = dynamic_cast<TWinReportForm&>(form.View());
    HWND window = dialog.Handle();
    EXPECT_EQ(GetWindow(window, GW_OWNER), FWindow->Handle());
    EXPECT_EQ(Text(window), form.Design().Caption);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, Metrics().Scale(385));
    EXPECT_EQ(client.bottom, Metrics().Scale(285));
    const TWindowRect centred = CentreRect(FWindow->Bounds(), dialog.Bounds());
    EXPECT_EQ(dialog.Bounds().Left, centred.Left);
    // The inventory and the check offer no action of their own.
    EXPECT_EQ(form.Controls().size(), ReportFormControls().size() - 1);
    ExpectControlsAsTheTableSays(window, form.Controls(),
                                 [&](const std::string& name) { return dialog.Control(name); });
    memos.push_back(Text(dialog.Control("Memo1")));
    PostMessageW(dialog.Control("Button1"), BM_CLICK, 0, 0);
    PostMessageW(dialog.Control("OkBtn"), BM_CLICK, 0, 0);
    EXPECT_TRUE(dialog.ShowModal());
  };
  FDialogs.FileAnswers = {text, map, text};
  Choose("CheckRules1");
  Choose("MapInventory1");
  ASSERT_EQ(memos.size(), 2u);
  EXPECT_EQ(memos[0].rfind("Walls, line 1: warning: walls rule \"5->300\" writes 44", 0), 0u)
      << memos[0];
  EXPECT_EQ(memos[1].rfind("==Map Inventory: " + map + "==\r\nSize: 2 x 1\r\n", 0), 0u) << memos[1];
  EXPECT_NE(ReadFile(text).find("5=1 by 5->9\r\n"), std::string::npos);
  EXPECT_TRUE(FDialogs.Messages.empty());
}

// The example script under the example rules in its report dialog, as its table says, saved
// renumbered with a click: the button is then disabled, the focus gone on from it, and the memo
// tells the rewrite. Then a script that cannot be read: the error box over the window.
TEST_F(WinQuenzTest, DragonSpeakReportSavesTheScriptRenumbered) {
  const std::string examples = TOLVANE_EXAMPLES "/";
  FWindow->Quenz().ReadSettingsFile(examples + "example.qnz");
  const std::string script = FFolder / "example.ds";
  const std::string renumbered = FFolder / "new.ds";
  const std::string original = ReadFile(examples + "example.ds");
  WriteFile(script, original);
  std::string before;
  std::string after;
  FDialogs.OnShowReport = [&](TReportForm& form) {
    auto& dialog = dynamic_cast<TWinReportForm&>(form.View());
    HWND window = dialog.Handle();
    EXPECT_EQ(Text(window), "DragonSpeak");
    ExpectControlsAsTheTableSays(window, ReportFormControls(),
                                 [&](const std::string& name) { return dialog.Control(name); });
    HWND button = dialog.Control(kReportActionButton);
    before = Text(dialog.Control("Memo1"));
    ShowWindow(window, SW_SHOWNORMAL);
    SetFocus(button);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(button));
    EXPECT_EQ(GetFocus(), dialog.Control("OkBtn"));
    after = Text(dialog.Control("Memo1"));
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Parent, &form.View());
    PostMessageW(dialog.Control("OkBtn"), BM_CLICK, 0, 0);
    EXPECT_TRUE(dialog.ShowModal());
  };
  FDialogs.FileAnswers = {script, renumbered};
  Choose("DragonSpeak1");
  ASSERT_EQ(FDialogs.Reports.size(), 1u);
  EXPECT_EQ(FDialogs.FileRequests[0].Filter, kOpenDialog4.Filter);
  EXPECT_EQ(before.rfind(script + ":5: note: indented comment", 0), 0u) << before;
  EXPECT_NE(before.find(script + ":7: warning: floors 1->20 in (0:2) parameter 1\r\n"),
            std::string::npos);
  EXPECT_NE(after.find(script + ":7: note: floors 1->20 in (0:2) parameter 1\r\n"),
            std::string::npos);
  const std::string written = ReadFile(renumbered);
  EXPECT_NE(written.find("(0:2) When somebody moves into floor type 20,"), std::string::npos);
  EXPECT_EQ(written.size(), original.size() + 3);
  EXPECT_EQ(ReadFile(script), original);

  FDialogs.FileAnswers = {FFolder / "missing.ds"};
  Choose("DragonSpeak1");
  EXPECT_EQ(FDialogs.Reports.size(), 1u);
  ASSERT_EQ(FDialogs.Messages.size(), 2u);
  EXPECT_EQ(FDialogs.Messages[1].Icon, TMessageIcon::Error);
  EXPECT_EQ(FDialogs.Messages[1].Parent, FWindow.get());
  EXPECT_EQ(FDialogs.Messages[1].Text.rfind("Cannot open file \"" + FFolder / "missing.ds", 0), 0u)
      << FDialogs.Messages[1].Text;
}

// The dialog where its table puts it, driven with real messages: a walls range past 255 refused
// with the dialog left open, then mended and taken as all to one in its modal loop; then Cancel.
TEST_F(WinQuenzTest, AddRangeDialogStandsAsItsTableSaysAndAddsTheRange) {
  const auto type = [](HWND edit, const std::string& text) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (char character : text) SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(character), 1);
  };
  const auto checked = [](HWND radio) {
    return SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
  };
  FDialogs.OnShowAddRange = [&](TAddRangeForm& form) {
    auto& dialog = dynamic_cast<TWinAddRangeForm&>(form.View());
    HWND window = dialog.Handle();
    EXPECT_EQ(GetWindow(window, GW_OWNER), FWindow->Handle());
    EXPECT_EQ(Text(window), "Add Range");
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, Metrics().Scale(390));
    EXPECT_EQ(client.bottom, Metrics().Scale(193));
    EXPECT_EQ(dialog.Bounds().Left, CentreRect(FWindow->Bounds(), dialog.Bounds()).Left);
    ExpectControlsAsTheTableSays(window, AddRangeFormControls(),
                                 [&](const std::string& name) { return dialog.Control(name); });
    EXPECT_TRUE(checked(dialog.Control("RadioButton1")));
    EXPECT_TRUE(checked(dialog.Control(kShiftButton)));
    SendMessageW(dialog.Control("RadioButton3"), BM_CLICK, 0, 0);
    EXPECT_FALSE(checked(dialog.Control("RadioButton1")));
    type(dialog.Control(kFirstNumberBox), "250");
    type(dialog.Control(kLastNumberBox), "256");
    SendMessageW(dialog.Control("OkBtn"), BM_CLICK, 0, 0);
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(TWinDialogs::WindowOf(FDialogs.Messages[0].Parent), window);
    type(dialog.Control(kLastNumberBox), "252");
    type(dialog.Control(kNewNumberBox), "7");
    SendMessageW(dialog.Control(kAllToOneButton), BM_CLICK, 0, 0);
    EXPECT_FALSE(checked(dialog.Control(kShiftButton)));
    PostMessageW(dialog.Control("OkBtn"), BM_CLICK, 0, 0);
    dialog.ShowModal();
    EXPECT_FALSE(IsWindowVisible(window));
  };
  Choose("AddRange1");
  EXPECT_EQ(Lines("WallList"), (std::vector<std::string>{"250->7", "251->7", "252->7"}));
  ASSERT_EQ(FDialogs.Messages.size(), 2u);
  EXPECT_EQ(FDialogs.Messages[0].Text,
            "Old number 256 is outside the numbers of the walls (0 to 255)");
  EXPECT_EQ(FDialogs.Messages[1].Text, "Added 3 rules to the walls list.");
  FDialogs.OnShowAddRange = [&](TAddRangeForm& form) {
    auto& dialog = dynamic_cast<TWinAddRangeForm&>(form.View());
    PostMessageW(dialog.Control("CancelBtn"), BM_CLICK, 0, 0);
    dialog.ShowModal();
  };
  Choose("AddRange1");
  EXPECT_EQ(FDialogs.AddRangeShows, 2);
  EXPECT_EQ(Lines("WallList").size(), 3u);
  EXPECT_EQ(FDialogs.Messages.size(), 2u);
}

TEST(WinDialogsFiles, SeveralChosenFilesAreTheFolderAndEachName) {
  EXPECT_EQ(TWinDialogs::ChosenFiles(std::wstring(L"C:\\maps\0a.map\0b b.map\0\0", 24).c_str()),
            (std::vector<std::string>{"C:\\maps\\a.map", "C:\\maps\\b b.map"}));
  EXPECT_EQ(TWinDialogs::ChosenFiles(std::wstring(L"C:\\\0a.map\0\0", 11).c_str()),
            (std::vector<std::string>{"C:\\a.map"}));
  EXPECT_EQ(TWinDialogs::ChosenFiles(std::wstring(L"C:\\one.map\0\0", 12).c_str()),
            (std::vector<std::string>{"C:\\one.map"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, WinQuenzProcessTest,
                         ::testing::Values(TProcessCase{"ButtonThenFinish", false, false},
                                           TProcessCase{"MenuThenCloseButton", true, true}),
                         [](const ::testing::TestParamInfo<TProcessCase>& info) {
                           return info.param.Name;
                         });

// The main window's keyboard: Enter presses the push button that has the focus, Tab moves on in
// tab order, Escape does nothing.
TEST_F(WinQuenzTest, EnterPressesTheFocusedButtonAndEscapeDoesNothing) {
  SetFocus(Control("Button1"));  // Add of the objects
  TTypist typist({{VK_RETURN}, {VK_ESCAPE}, {VK_TAB}, {VK_TAB, true}, {VK_TAB, true}});
  HandleMessagesUntilTyped(typist);
  EXPECT_EQ(Names(typist.Focus()), (std::vector<std::string>{"Button1", "Button1", "Button1",
                                                             "Button2", "Button1", "ObjectList"}));
  EXPECT_EQ(Lines("ObjectList"), std::vector<std::string>{"0->0"});
  EXPECT_TRUE(IsWindowVisible(FWindow->Handle()));
}

// The results dialog's keyboard: Tab and Shift+Tab walk memo, "Finish", "Save Detailed" round;
// Space and Enter press the focused button; Escape, also in the memo, does not close it.
TEST_F(WinQuenzTest, ResultsDialogIsWorkedByTheKeyboard) {
  const std::string input = FFolder / "in.map";
  const std::string detailed = FFolder / "details.txt";
  WriteFile(input, SmallMapBytes());
  FDialogs.FileAnswers = {input, FFolder / "out.map", detailed};
  std::vector<std::string> focus;
  bool finished = false;
  FDialogs.OnShowModal = [&](TResultForm& form) {
    auto& dialog = dynamic_cast<TWinResultForm&>(form.View());
    TTypist typist({{VK_ESCAPE},
                    {VK_TAB},
                    {VK_TAB},
                    {VK_TAB},
                    {VK_TAB, true},
                    {VK_SPACE},
                    {VK_TAB, true},
                    {VK_RETURN}});
    finished = dialog.ShowModal();
    for (HWND control : typist.Focus()) {
      focus.emplace_back("?");
      for (const char* name : {"Memo1", "OkBtn", "Button1"}) {
        if (dialog.Control(name) == control) focus.back() = name;
      }
    }
  };
  Click("Button10");
  EXPECT_TRUE(finished) << "Enter on Finish ends the dialog with OK";
  EXPECT_EQ(focus, (std::vector<std::string>{"Memo1", "Memo1", "OkBtn", "Button1", "Memo1",
                                             "Button1", "Button1", "OkBtn"}));
  EXPECT_EQ(ReadFile(detailed).rfind("==Furcadia Tolvane Detailed Log==\r\n", 0), 0u)
      << "Space on Save Detailed saved the detailed log";
}

TEST_F(WinQuenzTest, CancelledOpenDialogRunsNothing) {
  FDialogs.FileAnswers = {""};
  Click("Button10");
  EXPECT_EQ(FDialogs.FileRequests.size(), 1u);
  EXPECT_TRUE(FDialogs.ModalShows.empty());
}

TEST_F(WinQuenzTest, MenuItemsReachTheirHandlers) {
  TRuleLists lists;
  lists[TLayerKind::Walls] = {"5->300"};
  FWindow->Quenz().SetRuleLists(lists);
  const std::string settings = FFolder / "rules.qnz";
  FDialogs.FileAnswers = {settings, settings};
  Choose("SaveSettings1");
  FWindow->Quenz().SetRuleLists(TRuleLists{});
  Choose("LoadSettings1");
  EXPECT_EQ(Lines("WallList"), std::vector<std::string>{"5->300"});
  Choose("CommandLine1");
  Choose("About1");
  ASSERT_EQ(FDialogs.Messages.size(), 2u);
  EXPECT_EQ(FDialogs.Messages[0].Caption, "Command Help");
  EXPECT_EQ(FDialogs.Messages[1].Caption, "About");
  EXPECT_EQ(TWinDialogs::WindowOf(FDialogs.Messages[1].Parent), FWindow->Handle());
  Choose("Exit1");
  EXPECT_TRUE(HandleMessages()) << "closing the main window ends the program";
  EXPECT_FALSE(IsWindow(FWindow->Handle()));
}

TEST_F(WinQuenzTest, SilentBatchJobReleasesTheWindowUnshown) {
  const std::string settings = FFolder / "rules.qnz";
  WriteFile(settings, kSmallSettingsText);
  WriteFile(FFolder / "in.map", SmallMapBytes());
  Open({"/s", settings, FFolder / "in.map", FFolder / "out.map"});
  EXPECT_EQ(FWindow->Quenz().ExitStatus(), 0);
  EXPECT_FALSE(IsWindowVisible(FWindow->Handle()));
  EXPECT_TRUE(HandleMessages()) << "the program ends";
  EXPECT_FALSE(IsWindow(FWindow->Handle()));
  EXPECT_TRUE(std::filesystem::exists(FFolder / "out.map"));
}

// A window whose handler of WM_APP fails outside any guard of the core's handlers.
class TFailingWindow : public TWinWindow, public IWindowView {
 public:
  explicit TFailingWindow(IDialogs& dialogs) : TWinWindow(dialogs) {
    CreateHandle(L"TolvaneFailingWindow", L"Failing", WS_OVERLAPPEDWINDOW, 0, nullptr, nullptr, 200,
                 100);
  }
  TWindowRect Bounds() const override { return OuterBounds(); }
  bool Placed() const override { return false; }
  TWindowRect WorkArea() const override { return WorkAreaOfScreen(); }

 protected:
  IWindowView& WindowView() override { return *this; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) throw EFOpenError("Cannot open file \"C:\\gone.map\". Gone");
    return TWinWindow::HandleMessage(message, wParam, lParam);
  }
};

// No failure crosses the window procedure into the system: it reaches the common error box, and
// the window goes on. A window the system cannot create fails with its reason.
TEST(WinWindowTest, FailuresReachTheErrorBox) {
  TScriptedDialogs dialogs;
  TFailingWindow window(dialogs);
  EXPECT_EQ(SendMessageW(window.Handle(), WM_APP, 0, 0), 0);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Caption, "Furcadia Tolvane");
  EXPECT_EQ(dialogs.Messages[0].Text, "Cannot open file \"C:\\gone.map\". Gone.");
  EXPECT_EQ(dialogs.Messages[0].Icon, TMessageIcon::Error);
  EXPECT_TRUE(IsWindow(window.Handle()));

  HWND gone = window.Handle();
  DestroyWindow(gone);
  try {
    CreateControl(TControlKind::Button, "Add", {0, 0, 32, 21}, gone, kFirstControlId, Metrics());
    ADD_FAILURE() << "a button made in a window that is gone";
  } catch (const Exception& failure) {
    EXPECT_EQ(failure.Message().rfind("Cannot create window \"Button\". ", 0), 0u)
        << failure.Message();
  }
}

// A wide text with the null characters inside it, without the literal's own end.
template <std::size_t N>
std::wstring Wide(const wchar_t (&text)[N]) {
  return std::wstring(text, N - 1);
}

TEST(WinDialogsTest, FileDialogsTakeTheTablesFiltersAndOptions) {
  const DWORD open = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  const DWORD save =
      OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  const struct {
    const TFileDialogDesign& Design;
    DWORD Flags;
    std::wstring Filter;
  } cases[] = {
      // The input map's dialog takes several maps at once.
      {kOpenDialog1, open | OFN_ALLOWMULTISELECT, Wide(L"Furcadia Map\0*.map\0All Files\0*.*\0\0")},
      {kSaveDialog1, save, Wide(L"Furcadia Map\0*.map\0All Files\0*.*\0\0")},
      {kOpenDialog2, open, Wide(L"Tolvane Project\0*.qnz\0All Files\0*.*\0\0")},
      {kSaveDialog2, save, Wide(L"Tolvane Project\0*.qnz\0All Files\0*.*\0\0")},
      {kResultSaveDialog1, save, Wide(L"Text File\0*.txt\0All Files\0*.*\0\0")},
      {kOpenDialog4, open, Wide(L"DragonSpeak (*.ds)\0*.ds\0All Files\0*.*\0\0")},
      {kSaveDialog3, save, Wide(L"DragonSpeak (*.ds)\0*.ds\0All Files\0*.*\0\0")},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Design.Name);
    EXPECT_EQ(TWinDialogs::FileDialogFlags(row.Design.Options), row.Flags);
    EXPECT_EQ(TWinDialogs::FilterText(row.Design.Filter), row.Filter);
  }
}

// The system's dialogs, answered by a timer of this thread as a user would: the timer finds the
// dialog the thread shows and hands it to the answer.
class TDialogAnswerer {
 public:
  explicit TDialogAnswerer(std::function<void(HWND)> answer) {
    Answer() = std::move(answer);
    FTimer = SetTimer(nullptr, 0, 100, &TDialogAnswerer::OnTimer);
  }
  ~TDialogAnswerer() {
    KillTimer(nullptr, FTimer);
    Answer() = nullptr;
  }

 private:
  static std::function<void(HWND)>& Answer() {
    static std::function<void(HWND)> answer;
    return answer;
  }
  static BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    if (ClassOf(window) != "#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog != nullptr && Answer()) {
      auto answer = std::move(Answer());
      Answer() = nullptr;
      answer(dialog);
    }
  }
  UINT_PTR FTimer;
};

TEST(WinDialogsTest, MessageBoxesShowTheTextAndGiveTheAnswer) {
  TWinDialogs dialogs;
  const struct {
    TMessageButtons Buttons;
    int Press;
    TMessageResult Answer;
  } cases[] = {
      {TMessageButtons::OkCancel, IDCANCEL, TMessageResult::Cancel},
      {TMessageButtons::OkCancel, IDOK, TMessageResult::Ok},
      {TMessageButtons::Ok, IDOK, TMessageResult::Ok},
  };
  for (const auto& row : cases) {
    std::string caption;
    std::string text;
    TDialogAnswerer answerer([&](HWND box) {
      caption = Text(box);
      text = Text(GetDlgItem(box, 0xFFFF));
      PostMessageW(box, WM_COMMAND, row.Press, 0);
    });
    EXPECT_EQ(dialogs.MessageBox(nullptr, "Query", "Are you sure?\nReally.", TMessageIcon::Question,
                                 row.Buttons),
              row.Answer);
    EXPECT_EQ(caption, "Query");
    EXPECT_EQ(text, "Are you sure?\nReally.");
  }
}

TEST(WinDialogsTest, SaveDialogAddsTheDefaultExtension) {
  TTempFolder folder;
  TWinDialogs dialogs;
  TFileRequest request = FileRequestOf(kSaveDialog1);
  request.FileName = folder / "offered.map";
  TDialogAnswerer answerer([&](HWND dialog) {
    // The name field: a combo box's edit on Explorer-style dialogs, else an edit.
    HWND name = GetDlgItem(dialog, 0x47c);
    if (name == nullptr) name = GetDlgItem(dialog, 0x480);
    SetWindowTextW(name, Utf8ToWide(folder / "chosen").c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  TFileChoice choice;
  ASSERT_TRUE(dialogs.ChooseFile(nullptr, request, choice));
  EXPECT_EQ(std::filesystem::path(choice.FileName), std::filesystem::path(folder / "chosen.map"));
  EXPECT_EQ(choice.SelectedFilter, 0);
}

// As in every Windows dialog, "Process a Map" has the focus when the window opens, and the
// control that has the focus has it again once a message box (a real one here) is answered.
TEST_F(WinQuenzTest, FocusStartsOnProcessAMapAndComesBackAfterABox) {
  EXPECT_EQ(Names({GetFocus()}), std::vector<std::string>{"Button10"});
  TWinDialogs dialogs;
  FWindow.reset();
  HandleMessages();
  FWindow = std::make_unique<TWinQuenz>(dialogs, Metrics());
  ShowWindow(FWindow->Handle(), SW_SHOWNORMAL);
  HandleMessages();
  EXPECT_EQ(Names({GetFocus()}), std::vector<std::string>{"Button10"});
  SetFocus(Control("SpinEdit4"));
  std::string caption;
  {
    TDialogAnswerer answerer([&](HWND box) {
      caption = Text(box);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    Choose("About1");
  }
  HandleMessages();
  EXPECT_EQ(caption, "About");
  EXPECT_EQ(Names({GetFocus()}), std::vector<std::string>{"SpinEdit4"});
}

// "Process a Map" takes several maps in the system's open dialog, then their folder in the
// system's folder dialog.
TEST(WinDialogsTest, SeveralMapsAndTheirFolderAreChosenInTheSystemsDialogs) {
  TTempFolder folder;
  WriteFile(folder / "a.map", "a");
  WriteFile(folder / "b.map", "b");
  std::filesystem::create_directory(std::filesystem::u8path(folder / "new"));
  TWinDialogs dialogs;
  TFileRequest request = FileRequestOf(kOpenDialog1);
  request.FileName = folder / "a.map";
  TFileChoice choice;
  {
    TDialogAnswerer answerer([&](HWND dialog) {
      HWND name = GetDlgItem(dialog, 0x47c);
      if (name == nullptr) name = GetDlgItem(dialog, 0x480);
      SetWindowTextW(name, L"\"a.map\" \"b.map\"");
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(dialogs.ChooseFile(nullptr, request, choice));
  }
  ASSERT_EQ(choice.FileNames.size(), 2u);
  EXPECT_EQ(std::filesystem::path(choice.FileName), std::filesystem::path(folder / "a.map"));
  EXPECT_EQ(std::filesystem::path(choice.FileNames[1]), std::filesystem::path(folder / "b.map"));

  // One file chosen gives its full path; several, the folder and their names.
  EXPECT_EQ(TWinDialogs::ChosenFiles(L"C:\\maps\\a.map\0"),
            std::vector<std::string>{"C:\\maps\\a.map"});
  EXPECT_EQ(TWinDialogs::ChosenFiles(L"C:\\\0a.map\0b.map\0"),
            (std::vector<std::string>{"C:\\a.map", "C:\\b.map"}));

  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::string chosen = folder.Path().u8string();
  {
    TDialogAnswerer answerer([&](HWND dialog) {
      HWND name = GetDlgItem(dialog, 0x47c);
      if (name == nullptr) name = GetDlgItem(dialog, 0x480);
      SetWindowTextW(name, Utf8ToWide(folder / "new").c_str());
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(dialogs.ChooseFolder(nullptr, chosen));
  }
  EXPECT_EQ(std::filesystem::path(chosen), std::filesystem::path(folder / "new"));
  CoUninitialize();
}

}  // namespace
}  // namespace tolvane::testing
