// Tests of the main window's handlers, against the scripted view and dialog layer: rule editors,
// processing runs, settings files, the menu, and the start-up handling of the command line.
#include "window/Quenz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedViews.h"
#include "testing/SmallMap.h"
#include "testing/TempFolder.h"
#include "window/QuenzDesign.h"
#include "window/ReportForm.h"
#include "window/ReportFormDesign.h"
#include "window/ResFormU1.h"
#include "window/ResultFormDesign.h"
#include "window/ResultFormView.h"

namespace tolvane::testing {
namespace {

using TLines = std::vector<std::string>;

// Shared fixture: scripted dialogs and view, the window under test, and a temporary folder.
// Members are destroyed in reverse order, so FQuenz goes before FView and FDialogs, which it
// refers to.
class QuenzHandlers : public ::testing::Test {
 protected:
  // Creates the window with args, as a front end does: the view first, then the window on it.
  void Create(const std::vector<std::string>& args = {}) {
    // The command line is handled inside Create, so the start-up tests read boxes, results and
    // files right after this call. A second Create replaces the window and binds the view to the
    // new one.
    FQuenz = std::make_unique<TQuenz>(FView, FDialogs, args);
    FView.Bind(*FQuenz);
  }
  // Puts lines in the object list and one fixed floor rule, 2->4, in the floor list; every other
  // list stays empty. Runs therefore also rewrite one floor, which the map and log checks expect.
  void SetObjectRules(const TLines& lines) {
    TRuleLists lists;
    lists[TLayerKind::Objects] = lines;
    lists[TLayerKind::Floors] = {"2->4"};
    FQuenz->SetRuleLists(lists);
  }
  // The items as the named list box holds them, not the window's own rule lists, so a test sees
  // what the user sees.
  TLines Lines(const std::string& list) { return FView.List(list).Items; }

  // Answers the window's boxes and file dialogs from queued answers and records every request, so
  // tests check both what was asked and what was shown.
  TScriptedDialogs FDialogs;
  TScriptedQuenzView FView;
  std::unique_ptr<TQuenz> FQuenz;
  // Each test writes its maps, scripts and settings here; joining it with a name gives a plain
  // string path.
  TTempFolder FFolder;
};

// One Add case: the texts typed into an editor's old and new number boxes, and the single rule
// line the Add button must write from them.
struct TAddCase {
  const char* Name;
  const char* OldText;
  const char* NewText;
  const char* Line;
};

// Numbers are read as 32-bit signed integers, and text that does not read as one counts as 0. For
// example, 2147483648 is one past the largest value, so both sides give 0->0. "$C" reads as hex
// 12, and a leading space before 4 is accepted.
constexpr TAddCase kAddCases[] = {
    {"both zero", "0", "0", "0->0"},
    {"negative new number kept", "5", "-1", "5->-1"},
    {"lone minus counts as 0", "-", "3", "0->3"},
    {"beyond 32 bits counts as 0", "2147483648", "99999999999", "0->0"},
    {"largest numbers", "2147483647", "-2147483648", "2147483647->-2147483648"},
    {"leading zeros and hex read as numbers", "007", "$C", "7->12"},
    {"text counts as 0", "abc", " 4", "0->4"},
};

// Every case is tried in every rule editor, and each editor's Add must fill only its own list.
TEST_F(QuenzHandlers, AddWritesOldAndNewNumberInItsOwnEditorOnly) {
  Create();
  for (const TAddCase& c : kAddCases) {
    SCOPED_TRACE(c.Name);
    // The lists are emptied per case so each list holds exactly this case's line and no line from
    // the case before.
    FQuenz->SetRuleLists({});
    for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
      FView.Type(editor.OldNumber, c.OldText);
      FView.Type(editor.NewNumber, c.NewText);
      // The box keeps the typed text as it is, even when it is no number; it is read only when Add
      // is clicked.
      EXPECT_EQ(FView.Box(editor.OldNumber).Text(), c.OldText);
      FView.Click(editor.Add);
      EXPECT_EQ(Lines(editor.List), TLines{c.Line});
      // The number boxes keep their values.
      EXPECT_EQ(FView.Box(editor.NewNumber).Text(), c.NewText);
    }
    // Button1 adds to the object list again from the same boxes, which still hold this case's
    // texts, so that list ends with the line twice.
    FView.Click("Button1");
    EXPECT_EQ(Lines("ObjectList"), (TLines{c.Line, c.Line}));
  }
}

// In the old-number boxes a lone "-" is left as typed, being the start of a negative number. A
// finished "-7", or stepping down from 0, gives 0. The new-number boxes step down to -1 and back
// up by 2 to 1, and no box is shown for any of it.
TEST_F(QuenzHandlers, OldNumbersNeverGoBelowZeroNewNumbersDo) {
  Create();
  for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
    SCOPED_TRACE(editor.OldNumber);
    EXPECT_EQ(FView.Box(editor.OldNumber).Text(), "0");
    FView.Type(editor.OldNumber, "-");
    EXPECT_EQ(FView.Box(editor.OldNumber).Text(), "-");
    FView.Type(editor.OldNumber, "-7");
    EXPECT_EQ(FView.Box(editor.OldNumber).Text(), "0");
    FView.Step(editor.OldNumber, -1);
    EXPECT_EQ(FView.Box(editor.OldNumber).Text(), "0");
    FView.Step(editor.NewNumber, -1);
    EXPECT_EQ(FView.Box(editor.NewNumber).Text(), "-1");
    FView.Step(editor.NewNumber, +2);
    EXPECT_EQ(FView.Box(editor.NewNumber).Value(), 1);
  }
  EXPECT_TRUE(FDialogs.Messages.empty());
}

// Button2 deletes only a selected object line. With no selection it does nothing, and after a
// deletion nothing is selected, so the third click changes nothing. The floor list is never
// touched.
TEST_F(QuenzHandlers, DelRemovesOnlyTheSelectedLine) {
  Create();
  SetObjectRules({"1->2", "3->4", "5->6"});
  FView.Click("Button2");  // nothing selected
  EXPECT_EQ(Lines("ObjectList"), (TLines{"1->2", "3->4", "5->6"}));
  FView.Select("ObjectList", 1);
  FView.Click("Button2");
  EXPECT_EQ(Lines("ObjectList"), (TLines{"1->2", "5->6"}));
  FView.Click("Button2");  // the deletion left nothing selected
  EXPECT_EQ(Lines("ObjectList"), (TLines{"1->2", "5->6"}));
  EXPECT_EQ(Lines("FloorList"), TLines{"2->4"});
}

// Button3 asks before clearing, even when the list is already empty, as on the third click. The
// answers are used in order: Cancel keeps the line, and the first Ok clears it.
TEST_F(QuenzHandlers, ClrAsksEvenForAnEmptyListAndClearsOnlyOnOk) {
  Create();
  SetObjectRules({"1->2"});
  FDialogs.MessageAnswers = {TMessageResult::Cancel, TMessageResult::Ok, TMessageResult::Ok};
  FView.Click("Button3");
  EXPECT_EQ(Lines("ObjectList"), TLines{"1->2"});
  FView.Click("Button3");
  EXPECT_EQ(Lines("ObjectList"), TLines{});
  FView.Click("Button3");
  // The third, confirmed clear empties only the object list; the floor rule set up earlier
  // remains.
  EXPECT_EQ(Lines("FloorList"), TLines{"2->4"});
  ASSERT_EQ(FDialogs.Messages.size(), 3u);
  for (const TShownMessage& message : FDialogs.Messages) {
    EXPECT_EQ(message.Parent, &FView);
    EXPECT_EQ(message.Caption, "Query");
    EXPECT_EQ(message.Text, "Are you sure you want to clear the list?");
    EXPECT_EQ(message.Icon, TMessageIcon::Question);
    EXPECT_EQ(message.Buttons, TMessageButtons::OkCancel);
  }
}

// Cancelling the open dialog ends the run after one request. Cancelling the save dialog ends it
// after two more. No results dialog or box is shown either time, and the input map is not altered.
TEST_F(QuenzHandlers, CancellingEitherFileDialogRunsNothing) {
  Create();
  SetObjectRules({"5->9"});
  const std::string input = FFolder / "in.map";
  WriteFile(input, SmallMapBytes());
  // An empty answer is how the scripted dialogs stand for a cancelled dialog.
  FDialogs.FileAnswers = {""};  // cancelled at the open dialog
  FView.Click("Button10");
  EXPECT_EQ(FDialogs.FileRequests.size(), 1u);
  FDialogs.FileAnswers = {input, ""};  // cancelled at the save dialog
  FView.Click("Button10");
  ASSERT_EQ(FDialogs.FileRequests.size(), 3u);
  EXPECT_EQ(FDialogs.FileRequests[2].Kind, TFileDialogKind::Save);
  EXPECT_TRUE(FDialogs.ModalShows.empty());
  EXPECT_TRUE(FDialogs.Messages.empty());
  EXPECT_EQ(ReadFile(input), SmallMapBytes());
}

// The button and the menu item run the same handler.
class QuenzProcess : public QuenzHandlers, public ::testing::WithParamInterface<const char*> {};

// Runs once for Button10 and once for the Process1 menu item.
TEST_P(QuenzProcess, WholeRunRenumbersShowsTheResultsAndSavesTheDetailedLog) {
  Create();
  SetObjectRules({"5->9"});
  const std::string input = FFolder / "in.map";
  const std::string output = FFolder / "out.map";
  const std::string detailed = FFolder / "details.txt";
  WriteFile(input, SmallMapBytes());
  // The answers are used in order: the map's open and save dialogs, then three saves from the
  // results dialog. One is the detailed log, one is in a missing folder, and one is cancelled.
  FDialogs.FileAnswers = {input, output, detailed, FFolder / "no-such-folder/d.txt", ""};
  TLines memo;
  TWindowRect placed;
  IWindowView* results = nullptr;
  // This runs while the results dialog is shown modally, so everything here happens before the run
  // returns. Only OkBtn closes the dialog with Ok; the three saves leave it open.
  FDialogs.OnShowModal = [&](TResultForm& form) {
    auto& view = static_cast<TScriptedResultFormView&>(form.View());
    results = &view;
    placed = view.Bounds();
    memo = view.Memo;
    view.Click("Button1");  // saves
    view.Click("Button1");  // fails: the folder is missing
    view.Click("Button1");  // cancelled
    EXPECT_FALSE(view.ClosedWithOk);
    view.Click("OkBtn");
    EXPECT_TRUE(view.ClosedWithOk);
  };
  // One click performs the whole run: open, renumber, save, show the results, and save the log on
  // request.
  FView.Click(GetParam());

  ASSERT_EQ(FDialogs.ModalShows.size(), 1u);
  // Centred on the main window (outer sizes, each half taken before the sum).
  const TWindowRect main = FView.Place.Frame;
  // Each half is divided on its own, so rounding happens twice. With the window at 100 and 626
  // wide, and a dialog 391 wide, the left edge is 100 + 313 - 195 = 218.
  EXPECT_EQ(placed.Left, main.Left + main.Width / 2 - placed.Width / 2);
  EXPECT_EQ(placed.Top, main.Top + main.Height / 2 - placed.Height / 2);
  std::string expectedMap = SmallMapBytes();
  // Only two bytes differ from the input: the object rewritten 5->9 and the floor rewritten 2->4
  // in the second cell.
  expectedMap[SmallMapObjectOffset()] = '\x09';
  expectedMap[SmallMapObjectOffset() - 4 + 2] = '\x04';  // floor of the second cell: 2->4
  EXPECT_EQ(ReadFile(output), expectedMap);
  // The summary gives each layer a heading, lists each rule used with its count as old->new=count,
  // and follows each section with an empty line. Layers without rules keep their headings.
  EXPECT_EQ(memo, (TLines{"==Furcadia Tolvane Summary==", "Input: " + input, "Output: " + output,
                          "", "==Objects==", "5->9=1", "", "==Floors==", "2->4=1", "",
                          "==Walls==", "", "==Regions==", "", "==Effects==", "", "==Log End=="}));
  // The detailed log uses CRLF line ends and gives each change with its layer, rule and position.
  EXPECT_EQ(
      ReadFile(detailed),
      "==Furcadia Tolvane Detailed Log==\r\n\r\nObject: 5->9 at 0,0\r\nFloor: 2->4 @ 2,0\r\n");
  // The failed save showed the common error box over the results; they stayed open.
  ASSERT_EQ(FDialogs.Messages.size(), 1u);
  // The failed save's box is parented on the results dialog, not on the main window, so it shows
  // over the dialog that stays open.
  EXPECT_EQ(FDialogs.Messages[0].Parent, results);
  EXPECT_EQ(FDialogs.Messages[0].Caption, "Furcadia Tolvane");
  EXPECT_EQ(FDialogs.Messages[0].Text.rfind("Cannot create file \"", 0), 0u);
  EXPECT_EQ(FDialogs.Messages[0].Icon, TMessageIcon::Error);
  // The map's open and save dialogs, then the results' save dialog, which offers the name chosen
  // last within this dialog.
  const std::vector<TFileRequest>& requests = FDialogs.FileRequests;
  // Open and save for the map, then three save dialogs from the results: five in all.
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[0].Kind, TFileDialogKind::Open);
  EXPECT_EQ(requests[0].Filter, "Furcadia Map|*.map|All Files|*.*");
  EXPECT_EQ(requests[0].DefaultExt, "map");
  EXPECT_EQ(requests[0].Options,
            kFileMustExist | kHideReadOnly | kEnableSizing | kAllowMultiSelect);
  EXPECT_EQ(requests[1].Kind, TFileDialogKind::Save);
  EXPECT_EQ(requests[1].Options, kOverwritePrompt | kPathMustExist | kHideReadOnly | kEnableSizing);
  EXPECT_EQ(requests[2].Filter, "Text File|*.txt|All Files|*.*");
  EXPECT_EQ(requests[2].DefaultExt, "txt");
  // The first results save offers no name; the second offers the detailed log's name, chosen just
  // before in this same dialog.
  EXPECT_EQ(requests[2].FileName, "");
  EXPECT_EQ(requests[3].FileName, detailed);
  // The results dialog is gone with the run; the map dialogs offer their last choice again.
  EXPECT_TRUE(FView.ResultForms.empty());
  // The second run's open dialog, the sixth request, offers the map chosen in the first run.
  FView.Click(GetParam());
  EXPECT_EQ(FDialogs.FileRequests[5].FileName, input);
}

// Each instance is named after its control, giving ButtonAndMenuItem/QuenzProcess.Button10 and
// ButtonAndMenuItem/QuenzProcess.Process1.
INSTANTIATE_TEST_SUITE_P(ButtonAndMenuItem, QuenzProcess, ::testing::Values("Button10", "Process1"),
                         [](const auto& info) { return std::string(info.param); });

// Several maps chosen at once go into a folder the user chooses, under their own names, with
// one results dialog for all of them; a map that fails is told there, not in an error box.
TEST_F(QuenzHandlers, SeveralMapsGoIntoAChosenFolderWithOneResultsDialog) {
  Create();
  SetObjectRules({"5->9"});
  std::filesystem::create_directory(FFolder.Path() / "new");
  const std::string first = FFolder / "first.map";
  const std::string broken = FFolder / "broken.map";
  const std::string last = FFolder / "last.map";
  WriteFile(first, SmallMapBytes());
  WriteFile(broken, "no map");
  WriteFile(last, SmallMapBytes());
  const std::string detailed = FFolder / "details.txt";
  // A multiple choice is given as the paths joined by newlines. The folder dialog takes the next
  // answer from the same queue, and the detailed log's save takes the last.
  FDialogs.FileAnswers = {first + "\n" + broken + "\n" + last, FFolder / "new", detailed};
  TLines memo;
  FDialogs.OnShowModal = [&](TResultForm& form) {
    auto& view = static_cast<TScriptedResultFormView&>(form.View());
    memo = view.Memo;
    view.Click("Button1");
    view.Click("OkBtn");
  };
  FView.Click("Button10");

  ASSERT_EQ(FDialogs.ModalShows.size(), 1u);
  EXPECT_TRUE(FDialogs.Messages.empty());
  const std::string out = FFolder / "new/first.map";
  // Both good maps are renumbered alike and saved under their own names. The broken one leaves no
  // file in the chosen folder.
  EXPECT_EQ(ReadFile(FFolder / "new/last.map"), ReadFile(out));
  EXPECT_NE(ReadFile(out), SmallMapBytes());
  EXPECT_FALSE(std::filesystem::exists(FFolder.Path() / "new/broken.map"));
  // Each map's block is its file name, its 17-line summary as in a single run, and an empty line.
  // A failed map has one message line in place of the summary.
  ASSERT_GE(memo.size(), 22u);
  EXPECT_EQ(memo[0], "first.map");
  EXPECT_EQ(memo[1], "==Furcadia Tolvane Summary==");
  EXPECT_EQ(memo[3], "Output: " + out);
  EXPECT_EQ(memo[17], "==Log End==");
  EXPECT_EQ(memo[18], "");
  EXPECT_EQ(memo[19], "broken.map");
  // The broken map's line is an explaining message ending in a period, not a "Cannot ..." file
  // error.
  EXPECT_EQ(memo[20].rfind("Cannot", 0), std::string::npos);  // a message, not a summary
  EXPECT_EQ(memo[20].back(), '.');
  EXPECT_EQ(memo[21], "");
  EXPECT_EQ(memo[22], "last.map");
  const std::string details = ReadFile(detailed);
  // The detailed log puts each map's name before its own log. The broken map has only its name
  // line, directly after the first map's changes.
  EXPECT_EQ(details.rfind("first.map\r\n==Furcadia Tolvane Detailed Log==\r\n\r\nObject: 5->9 "
                          "at 0,0\r\nFloor: 2->4 @ 2,0\r\nbroken.map\r\n",
                          0),
            0u);
  // One failed map of three makes the run's exit status 1.
  EXPECT_EQ(FQuenz->ExitStatus(), 1);

  // Next time the open dialog offers the first map, and the folder dialog the folder; cancelling
  // the folder dialog runs nothing.
  FDialogs.FileAnswers = {first + "\n" + last, ""};
  FView.Click("Process1");
  // The first run used requests 0 and 1, the open dialog and the detailed log's save, so request 2
  // is this run's open dialog. It offers the first map chosen last time.
  EXPECT_EQ(FDialogs.FileRequests[2].FileName, first);
  ASSERT_EQ(FDialogs.FolderRequests.size(), 2u);
  EXPECT_EQ(FDialogs.FolderRequests[1], FFolder / "new");
  // The cancelled folder dialog stops the second run before any results are shown, so the count
  // stays at the first run's one.
  EXPECT_EQ(FDialogs.ModalShows.size(), 1u);
}

// One failing run: the object rule to use, whether the input map is written first, and the text
// the error box must show.
struct TFailingRunCase {
  const char* Name;
  const char* ObjectRule;
  bool InputExists;
  const char* Message;  // the whole text, or its beginning followed by the input's path
};

// A rule that does not convert and a missing input map both show one error box over the window. No
// results dialog is shown, no output file is written and the lists stay as they were.
TEST_F(QuenzHandlers, FailingRunShowsTheErrorBoxAndKeepsTheLists) {
  Create();
  const TFailingRunCase cases[] = {
      {"bad rule line", "12 ->40", true, "''12 '' is not a valid integer value."},
      {"missing input map", "5->9", false, "Cannot open file \""},
  };
  for (const TFailingRunCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The scripted dialogs are replaced in place, and the window still refers to the same object,
    // so counts start again per case.
    FDialogs = TScriptedDialogs();
    SetObjectRules({c.ObjectRule, "7->8"});
    const TRuleLists before = FQuenz->RuleLists();
    const std::string input = FFolder / "in.map";
    const std::string output = FFolder / "out.map";
    // The input is removed first so the missing-map case does not find the file the previous case
    // wrote.
    std::filesystem::remove(input);
    if (c.InputExists) WriteFile(input, SmallMapBytes());
    FDialogs.FileAnswers = {input, output};
    FView.Click("Button10");

    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    const TShownMessage& shown = FDialogs.Messages[0];
    EXPECT_EQ(shown.Parent, &FView);
    EXPECT_EQ(shown.Caption, "Furcadia Tolvane");
    EXPECT_EQ(shown.Icon, TMessageIcon::Error);
    EXPECT_EQ(shown.Buttons, TMessageButtons::Ok);
    if (c.InputExists) {
      EXPECT_EQ(shown.Text, c.Message);
    } else {
      // Only the beginning is fixed: "Cannot open file \"" and the path. The rest of the text may
      // vary but must end in a period.
      EXPECT_EQ(shown.Text.rfind(c.Message + input, 0), 0u) << shown.Text;
      EXPECT_EQ(shown.Text.back(), '.');
    }
    EXPECT_TRUE(FDialogs.ModalShows.empty());
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(FQuenz->RuleLists(), before);
  }
}

// Duplicate lines, empty lines and text that is no rule all survive a save and load unchanged.
// Saving again gives byte-for-byte the same file. The answers are used in order: save as first,
// load first, save as second.
TEST_F(QuenzHandlers, SaveThenLoadSettingsRoundTripsAnyText) {
  Create();
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"1->2", "1->2", "", "word"};
  lists[TLayerKind::Walls] = {"5->300"};
  lists[TLayerKind::Effects] = {"-1->7"};
  const std::string first = FFolder / "first.qnz";
  const std::string second = FFolder / "second.qnz";
  FQuenz->SetRuleLists(lists);
  FDialogs.FileAnswers = {first, first, second};
  FView.Click("SaveSettings1");
  FQuenz->SetRuleLists(TRuleLists{});
  FView.Click("LoadSettings1");
  EXPECT_EQ(FQuenz->RuleLists(), lists);
  EXPECT_EQ(Lines("ObjectList"), (TLines{"1->2", "1->2", "", "word"}));
  FView.Click("SaveSettings1");
  EXPECT_EQ(ReadFile(second), ReadFile(first));

  const std::vector<TFileRequest>& requests = FDialogs.FileRequests;
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].Kind, TFileDialogKind::Save);
  EXPECT_EQ(requests[0].Filter, "Tolvane Project|*.qnz|All Files|*.*");
  EXPECT_EQ(requests[0].DefaultExt, "qnz");
  EXPECT_EQ(requests[1].Kind, TFileDialogKind::Open);
  EXPECT_EQ(requests[1].Options, kFileMustExist | kHideReadOnly | kEnableSizing);
  // The third dialog offers the file chosen last, whether it was saved or loaded.
  EXPECT_EQ(requests[2].FileName, first);  // offered again
  EXPECT_TRUE(FDialogs.Messages.empty());
}

// A failed load shows its error box and leaves all lists empty rather than keeping the rules set
// before; a failed run keeps them.
TEST_F(QuenzHandlers, LoadingAMissingSettingsFileEmptiesTheLists) {
  Create();
  SetObjectRules({"1->2"});
  FDialogs.FileAnswers = {FFolder / "missing.qnz"};
  FView.Click("LoadSettings1");
  ASSERT_EQ(FDialogs.Messages.size(), 1u);
  EXPECT_EQ(FDialogs.Messages[0].Text.rfind("Cannot open file", 0), 0u);
  EXPECT_EQ(FQuenz->RuleLists(), TRuleLists{});
}

// Both menu items show an information box with an Ok button only: the help text, and the title
// with its version.
TEST_F(QuenzHandlers, HelpMenuShowsTheCommandHelpAndAbout) {
  Create();
  FView.Click("CommandLine1");
  FView.Click("About1");
  ASSERT_EQ(FDialogs.Messages.size(), 2u);
  EXPECT_EQ(FDialogs.Messages[0].Caption, "Command Help");
  EXPECT_EQ(FDialogs.Messages[0].Text, HelpText());
  EXPECT_EQ(FDialogs.Messages[1].Caption, "About");
  EXPECT_EQ(FDialogs.Messages[1].Text, "Furcadia Tolvane\nVersion 1.20");
  for (const TShownMessage& message : FDialogs.Messages) {
    EXPECT_EQ(message.Icon, TMessageIcon::Information);
    EXPECT_EQ(message.Buttons, TMessageButtons::Ok);
  }
}

// The open dialog allows several maps. The report lists each one with the window's rules, and its
// button saves the report as text to the second answer.
TEST_F(QuenzHandlers, MapInventoryListsEveryChosenMapWithTheWindowsRulesAndSavesItAsText) {
  Create();
  SetObjectRules({"5->9"});
  WriteFile(FFolder / "a.map", SmallMapBytes());
  WriteFile(FFolder / "bad.map", "not a map\n");
  // The two maps are chosen together, their paths joined by a newline.
  FDialogs.FileAnswers = {FFolder / "a.map" + "\n" + FFolder / "bad.map", FFolder / "inv.txt"};
  // The report dialog is centred on the window as the results dialog is: 100 + 313 - 195 = 218.
  // Firing Button1Click saves the report to inv.txt.
  FDialogs.OnShowReport = [&](TReportForm& form) {
    // Centred on the window, as the results are.
    EXPECT_EQ(form.View().Bounds().Left, 100 + 626 / 2 - 391 / 2);
    form.Fire(&TReportForm::Button1Click);
  };
  FView.Click("MapInventory1");
  ASSERT_EQ(FDialogs.FileRequests.size(), 2u);
  EXPECT_NE(FDialogs.FileRequests[0].Options & kAllowMultiSelect, 0u);
  ASSERT_EQ(FDialogs.Reports.size(), 1u);
  EXPECT_EQ(FDialogs.Reports[0].first, "Map Inventory");
  const TLines& lines = FDialogs.Reports[0].second;
  EXPECT_EQ(lines[0], "==Map Inventory: " + FFolder / "a.map" + "==");
  EXPECT_EQ(lines[4], "5=1 by 5->9");
  // The map that cannot be read has its message in its place, after the other.
  EXPECT_EQ(lines[lines.size() - 2], "Not a recognised Furcadia MAP file.");
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  // The saved text is the report's lines, each ended by CRLF, the last one included.
  EXPECT_EQ(ReadFile(FFolder / "inv.txt"), text);
  EXPECT_TRUE(FDialogs.Messages.empty());
}

// Each finding names its list and its 1-based line. A new number above 65535 is written as 0 and
// earns a warning; a rule onto itself earns a note. With no findings, a box is shown instead and
// no report is added.
TEST_F(QuenzHandlers, CheckRulesShowsTheFindingsOfTheFiveListsOrSaysThereAreNone) {
  Create();
  SetObjectRules({"316->65536", "5->5"});
  FView.Click("CheckRules1");
  ASSERT_EQ(FDialogs.Reports.size(), 1u);
  EXPECT_EQ(FDialogs.Reports[0].first, "Rule Check");
  EXPECT_EQ(FDialogs.Reports[0].second,
            (TLines{"Objects, line 1: warning: objects rule \"316->65536\" writes 0, not 65536: "
                    "65536 is outside the objects' numbers, 0 to 65535",
                    "Objects, line 2: note: objects rule \"5->5\" changes nothing (its places "
                    "are still counted)"}));
  SetObjectRules({"5->9"});
  FView.Click("CheckRules1");
  EXPECT_EQ(FDialogs.Reports.size(), 1u);
  ASSERT_EQ(FDialogs.Messages.size(), 1u);
  EXPECT_EQ(FDialogs.Messages[0].Caption, "Rule Check");
  EXPECT_EQ(FDialogs.Messages[0].Text, "The rules hold nothing to report.");
}

// A small script on the test's rules (objects 5->9, floors 2->4): one object to rewrite, one
// variable where an object stands, a floor the rules leave alone.
constexpr const char* kScript =
    "DSPK V04.00 Furcadia\n"
    "(0:3) When somebody moves into object type 5,\n"
    "    (5:4) place object type %thing.\n"
    "(0:2) When somebody moves into floor type 7,\n"
    "*Endtriggers* 8888\n";

// A reference dynamic_cast throws std::bad_cast if the form's view is not the scripted report
// view.
TScriptedReportFormView& ReportView(TReportForm& form) {
  return dynamic_cast<TScriptedReportFormView&>(form.View());
}

// The action button's first save dialog is cancelled and the button stays usable. The second
// writes the script and disables the button, so the third click asks for no file. The box
// reporting the rewrite is parented on the report.
TEST_F(QuenzHandlers, DragonSpeakReportsTheScriptAndSavesItRenumberedOnce) {
  Create();
  SetObjectRules({"5->9"});
  const std::string script = FFolder / "dream.ds";
  const std::string renumbered = FFolder / "new.ds";
  WriteFile(script, kScript);
  // The first save dialog is cancelled: the button stays.
  FDialogs.FileAnswers = {script, "", renumbered};
  TLines memoAfter;
  bool disabledAfter = false;
  FDialogs.OnShowReport = [&](TReportForm& form) {
    TScriptedReportFormView& view = ReportView(form);
    EXPECT_EQ(view.Bounds().Left, 100 + 626 / 2 - 391 / 2);
    EXPECT_EQ(view.Memo, form.Lines());
    view.Click(kReportActionButton);
    EXPECT_TRUE(FDialogs.Messages.empty());
    EXPECT_EQ(view.DisabledButtons.count(kReportActionButton), 0u);
    view.Click(kReportActionButton);
    // Done once: a second click does nothing, and the dialog is closed as a user closes it.
    view.Click(kReportActionButton);
    view.Click("OkBtn");
    EXPECT_TRUE(view.ClosedWithOk);
    memoAfter = view.Memo;
    disabledAfter = view.DisabledButtons.count(kReportActionButton) > 0;
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Parent, &form.View());
  };
  FView.Click("DragonSpeak1");

  ASSERT_EQ(FDialogs.FileRequests.size(), 3u);
  EXPECT_EQ(FDialogs.FileRequests[0].Filter, "DragonSpeak (*.ds)|*.ds|All Files|*.*");
  EXPECT_EQ(FDialogs.FileRequests[0].Kind, TFileDialogKind::Open);
  EXPECT_EQ(FDialogs.FileRequests[2].Kind, TFileDialogKind::Save);
  EXPECT_EQ(FDialogs.FileRequests[2].DefaultExt, "ds");
  EXPECT_NE(FDialogs.FileRequests[2].Options & kOverwritePrompt, 0u);
  ASSERT_EQ(FDialogs.Reports.size(), 1u);
  EXPECT_EQ(FDialogs.Reports[0].first, "DragonSpeak");
  const std::string variable =
      script + ":3: warning: objects %thing in (5:4) parameter 1: a variable; not checked";
  EXPECT_EQ(FDialogs.Reports[0].second,
            (TLines{script + ":2: warning: objects 5->9 in (0:3) parameter 1", variable}));
  // Once written, the dialog tells the rewrite as the console does, and a box what was written.
  EXPECT_EQ(memoAfter, (TLines{script + ":2: note: objects 5->9 in (0:3) parameter 1", variable}));
  EXPECT_TRUE(disabledAfter);
  EXPECT_EQ(FDialogs.Messages[0].Caption, "DragonSpeak");
  EXPECT_EQ(FDialogs.Messages[0].Text,
            "Wrote \"" + renumbered + "\": 1 parameter rewritten, 1 line to check by hand.");
  EXPECT_EQ(FDialogs.Messages[0].Icon, TMessageIcon::Information);
  std::string expected = kScript;
  expected.replace(expected.find("type 5"), 6, "type 9");
  EXPECT_EQ(ReadFile(renumbered), expected);
  EXPECT_EQ(ReadFile(script), kScript);
}

// Saving to the path just opened writes over the script; 12345 can be written, so the rewrite
// happens.
TEST_F(QuenzHandlers, DragonSpeakWritesOverTheOpenedScript) {
  Create();
  SetObjectRules({"5->12345"});
  const std::string script = FFolder / "dream.ds";
  WriteFile(script, kScript);
  FDialogs.FileAnswers = {script, script};
  FDialogs.OnShowReport = [&](TReportForm& form) { ReportView(form).Click(kReportActionButton); };
  FView.Click("DragonSpeak1");
  std::string expected = kScript;
  expected.replace(expected.find("type 5"), 6, "type 12345");
  EXPECT_EQ(ReadFile(script), expected);
  ASSERT_EQ(FDialogs.Messages.size(), 1u);
  EXPECT_EQ(FDialogs.Messages[0].Icon, TMessageIcon::Information);
}

// The button is offered only where a parameter can be rewritten; a script in which the rules
// find nothing has no report, but a box that says so.
TEST_F(QuenzHandlers, DragonSpeakOffersTheRewriteOnlyWhereAParameterCanBeRewritten) {
  Create();
  const std::string script = FFolder / "dream.ds";
  WriteFile(script, kScript);
  std::vector<bool> offered;
  FDialogs.OnShowReport = [&](TReportForm& form) {
    // The report has four controls with the action button and three without it.
    offered.push_back(ReportView(form).HasControl(kReportActionButton));
    EXPECT_EQ(form.Controls().size(), offered.back() ? 4u : 3u);
  };
  SetObjectRules({"5->9"});
  FDialogs.FileAnswers = {script};
  FView.Click("DragonSpeak1");
  // Object 5 to 50000 cannot be written: the game reads it as a variable.
  SetObjectRules({"5->50000"});
  FDialogs.FileAnswers = {script};
  FView.Click("DragonSpeak1");
  EXPECT_EQ(offered, (std::vector<bool>{true, false}));
  ASSERT_EQ(FDialogs.Reports.size(), 2u);
  EXPECT_EQ(FDialogs.Reports[1].second[0],
            script +
                ":2: warning: objects 5->50000 in (0:3) parameter 1: not rewritten, 50000 is "
                "50000 or more");
  EXPECT_TRUE(FDialogs.Messages.empty());

  // With no rules the script gives no findings: no report, only an information box.
  FQuenz->SetRuleLists({});
  FDialogs.FileAnswers = {script};
  FView.Click("DragonSpeak1");
  EXPECT_EQ(FDialogs.Reports.size(), 2u);
  ASSERT_EQ(FDialogs.Messages.size(), 1u);
  EXPECT_EQ(FDialogs.Messages[0].Caption, "DragonSpeak");
  EXPECT_EQ(FDialogs.Messages[0].Text, "Under these rules the script holds nothing to report.");
  // A cancelled open dialog does nothing.
  FDialogs.FileAnswers = {""};
  FView.Click("DragonSpeak1");
  EXPECT_EQ(FDialogs.Messages.size(), 1u);
}

// A script that cannot be read, a rule that does not convert, a renumbered script that cannot be
// written: the common error box, over the window or over the report, which stays as it was.
TEST_F(QuenzHandlers, DragonSpeakShowsItsFailuresInTheErrorBox) {
  Create();
  const std::string script = FFolder / "dream.ds";
  WriteFile(script, kScript);
  SetObjectRules({"5->9"});
  FDialogs.FileAnswers = {FFolder / "missing.ds"};
  FView.Click("DragonSpeak1");
  // A folder given as the script fails to open just as a missing file does.
  FDialogs.FileAnswers = {FFolder.Path().string()};
  FView.Click("DragonSpeak1");
  // A rule that does not convert fails before the script is reported, so no report is shown in any
  // of the three failures.
  SetObjectRules({"5->x"});
  FDialogs.FileAnswers = {script};
  FView.Click("DragonSpeak1");
  EXPECT_TRUE(FDialogs.Reports.empty());
  ASSERT_EQ(FDialogs.Messages.size(), 3u);
  EXPECT_EQ(
      FDialogs.Messages[0].Text.rfind("Cannot open file \"" + FFolder / "missing.ds" + "\"", 0), 0u)
      << FDialogs.Messages[0].Text;
  EXPECT_EQ(FDialogs.Messages[1].Text.rfind("Cannot open file \"", 0), 0u)
      << FDialogs.Messages[1].Text;
  EXPECT_EQ(FDialogs.Messages[2].Text, "''x'' is not a valid integer value.");
  for (const TShownMessage& shown : FDialogs.Messages) {
    EXPECT_EQ(shown.Parent, &FView);
    EXPECT_EQ(shown.Caption, "Furcadia Tolvane");
    EXPECT_EQ(shown.Icon, TMessageIcon::Error);
  }

  // Second part: the script is reported, but its rewrite cannot be written into a missing folder.
  FDialogs = TScriptedDialogs();
  SetObjectRules({"5->9"});
  FDialogs.FileAnswers = {script, FFolder / "no folder/new.ds"};
  // The error box is parented on the report. The memo keeps its text and the button stays enabled,
  // so the save can be tried again. The opened script is not changed.
  FDialogs.OnShowReport = [&](TReportForm& form) {
    TScriptedReportFormView& view = ReportView(form);
    const TLines before = view.Memo;
    view.Click(kReportActionButton);
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Parent, &form.View());
    EXPECT_EQ(FDialogs.Messages[0].Icon, TMessageIcon::Error);
    EXPECT_EQ(FDialogs.Messages[0].Text.rfind("Cannot create file \"", 0), 0u)
        << FDialogs.Messages[0].Text;
    EXPECT_EQ(view.Memo, before);
    EXPECT_EQ(view.DisabledButtons.count(kReportActionButton), 0u);
  };
  FView.Click("DragonSpeak1");
  EXPECT_EQ(FDialogs.Reports.size(), 1u);
  EXPECT_EQ(ReadFile(script), kScript);
}

// Exit closes the window at once, with no question even when the lists hold rules.
TEST_F(QuenzHandlers, ExitClosesTheWindowWithoutAQuestion) {
  Create();
  SetObjectRules({"1->2"});
  FView.Click("Exit1");
  EXPECT_TRUE(FView.Closed);
  EXPECT_TRUE(FDialogs.Messages.empty());
}

// --- Start-up: the command line handled while the window is created ---

class QuenzStartup : public QuenzHandlers {
 protected:
  // Every start-up test has a settings file, a good input map and an output path that does not
  // exist yet. The window is not yet placed, with its frame at the origin and a 1280-by-994 work
  // area starting at 30.
  void SetUp() override {
    FSettings = FFolder / "a.qnz";
    FInput = FFolder / "in.map";
    FOutput = FFolder / "out.map";
    WriteFile(FSettings, kSmallSettingsText);
    WriteFile(FInput, SmallMapBytes());
    // At start-up the window has not been placed by the system yet.
    FView.Place.Shown = false;
    FView.Place.Frame = {0, 0, 626, 292};
    FView.Place.Area = {0, 30, 1280, 994};
  }
  std::string FSettings;
  std::string FInput;
  std::string FOutput;
};

// The window is not placed yet, so the results are centred on the work area. For a dialog 391
// wide, left = 0 + 640 - 195 = 445, and top = 30 + 497 - half its height.
TEST_F(QuenzStartup, BatchJobShowsTheResultsCentredOnTheScreenThenKeepsTheLoadedLists) {
  TWindowRect placed;
  FDialogs.OnShowModal = [&](TResultForm& form) { placed = form.Bounds(); };
  Create({FSettings, FInput, FOutput});
  ASSERT_EQ(FDialogs.ModalShows.size(), 1u);
  const TWindowRect area = FView.Place.Area;
  EXPECT_EQ(placed.Left, area.Left + area.Width / 2 - placed.Width / 2);
  EXPECT_EQ(placed.Top, area.Top + area.Height / 2 - placed.Height / 2);
  // The loaded settings stay in the lists after the run, and the strip is scrolled to its left
  // end.
  EXPECT_EQ(Lines("ObjectList"), TLines{"5->9"});
  EXPECT_EQ(Lines("FloorList"), TLines{"2->4"});
  EXPECT_TRUE(FView.ScrolledToLeft);
  EXPECT_FALSE(FQuenz->Released());
  EXPECT_FALSE(FView.ReleaseQueued);
  EXPECT_TRUE(std::filesystem::exists(FOutput));
  EXPECT_TRUE(FDialogs.Messages.empty());
}

// With /s no dialog or box is shown and the window queues its release. With /l the summary log
// goes to the sixth argument, after the settings, input and output.
TEST_F(QuenzStartup, SilentBatchJobSavesItsLogsAndQueuesTheRelease) {
  const std::string log = FFolder / "log.txt";
  Create({"/s", "/l", FSettings, FInput, FOutput, log});
  EXPECT_TRUE(FDialogs.ModalShows.empty());
  EXPECT_TRUE(FDialogs.Messages.empty());
  EXPECT_TRUE(FQuenz->Released());
  EXPECT_TRUE(FView.ReleaseQueued);
  EXPECT_EQ(FQuenz->ExitStatus(), 0);
  EXPECT_TRUE(std::filesystem::exists(FOutput));
  EXPECT_NE(ReadFile(log).find("5->9=1\r\n"), std::string::npos);
}

// The results are shown once the run is over, before its logs are saved; a detailed log that
// cannot be saved then shows the error box and saves no summary log.
TEST_F(QuenzStartup, BatchJobShowsTheResultsBeforeItSavesItsLogs) {
  const std::string log = FFolder / "log.txt";
  const std::string detailed = FFolder / "missing/detailed.txt";
  bool outputWritten = false;
  bool logSaved = true;
  FDialogs.OnShowModal = [&](TResultForm&) {
    outputWritten = std::filesystem::exists(FOutput);
    logSaved = std::filesystem::exists(log);
  };
  // The options come first, then settings, input, output, summary log and detailed log. The
  // detailed log's folder is missing.
  Create({"/l", "/d", FSettings, FInput, FOutput, log, detailed});
  EXPECT_EQ(FDialogs.ModalShows.size(), 1u);
  EXPECT_TRUE(outputWritten);
  // The results dialog appears after the output is written but before either log is saved; the
  // failed detailed log then prevents the summary log.
  EXPECT_FALSE(logSaved);
  ASSERT_EQ(FDialogs.Messages.size(), 1u);
  EXPECT_EQ(FDialogs.Messages[0].Text.rfind("Cannot create file \"" + detailed, 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(log));
  EXPECT_EQ(FQuenz->ExitStatus(), 1);
}

// A missing input map fails the same way with or without /s. One error box appears over the
// window, and nothing is released or written. The exit status becomes 1, and the handling after
// the run, such as the scroll, is skipped.
TEST_F(QuenzStartup, FailingBatchJobShowsTheErrorBoxAndLeavesTheWindowOpen) {
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "silent" : "with results");
    // Each pass starts with fresh dialogs and the scroll flag cleared, and Create makes a new
    // window on the same view.
    FDialogs = TScriptedDialogs();
    FView.ScrolledToLeft = false;
    std::vector<std::string> args = {FSettings, FFolder / "missing.map", FOutput};
    if (silent) args.insert(args.begin(), "/s");
    Create(args);
    EXPECT_EQ(Lines("ObjectList"), TLines{"5->9"});  // loaded before the run failed
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Caption, "Furcadia Tolvane");
    EXPECT_EQ(FDialogs.Messages[0].Icon, TMessageIcon::Error);
    // The input path is second to last in both argument lists, since /s is put at the front.
    EXPECT_EQ(FDialogs.Messages[0].Text.rfind("Cannot open file \"" + args[args.size() - 2], 0),
              0u);
    EXPECT_TRUE(FDialogs.ModalShows.empty());
    EXPECT_FALSE(FQuenz->Released());
    EXPECT_EQ(FQuenz->ExitStatus(), 1);
    EXPECT_FALSE(FView.ScrolledToLeft);  // the rest of the handling is skipped
    EXPECT_FALSE(std::filesystem::exists(FOutput));
  }
}

// A folder job given to the window renumbers the dream's script with its maps, copies its other
// files and shows what they gave in the DragonSpeak report after the maps' results.
TEST_F(QuenzStartup, FolderJobRenumbersTheScriptsAndShowsThem) {
  // Given a folder as its input, the job processes the map and renumbers dream.ds by the loaded
  // rules. The other file is copied unchanged into the output folder.
  const std::string dream = FFolder / "dream";
  const std::string out = FFolder / "out";
  std::filesystem::create_directory(dream);
  std::filesystem::create_directory(out);
  WriteFile(dream + "/in.map", SmallMapBytes());
  WriteFile(dream + "/dream.ds",
            "DSPK V04.00 Furcadia\n(0:3) When somebody moves into object 5,\n");
  WriteFile(dream + "/sound.wav", "RIFF");
  Create({FSettings, dream, out});
  EXPECT_EQ(FDialogs.ModalShows.size(), 1u);
  ASSERT_EQ(FDialogs.Reports.size(), 1u);
  EXPECT_EQ(FDialogs.Reports[0].first, "DragonSpeak");
  // The DragonSpeak report gives the script's name, its counts, an empty line and the number of
  // other files copied.
  EXPECT_EQ(FDialogs.Reports[0].second,
            (TLines{"dream.ds", "1 parameter rewritten, 0 lines to check by hand", "",
                    "1 other file copied"}));
  EXPECT_EQ(ReadFile(out + "/dream.ds"),
            "DSPK V04.00 Furcadia\n(0:3) When somebody moves into object 9,\n");
  EXPECT_EQ(ReadFile(out + "/sound.wav"), "RIFF");
  EXPECT_EQ(FQuenz->ExitStatus(), 0);
}

// One start-up command line and the box it must bring: the help box or the parameter error box.
struct TStartUpBoxCase {
  const char* Name;
  std::vector<std::string> Args;
  bool Help;  // the help box, else the parameter error box
};

// /? anywhere before the file names, and too few names, both bring the help box. An option after a
// file name brings the parameter error box. None of them loads settings, releases the window or
// sets a failing exit status.
TEST_F(QuenzStartup, StartUpBoxes) {
  const TStartUpBoxCase cases[] = {
      {"/? before the file names", {"/?", "a.qnz", "in.map", "out.map"}, true},
      {"/s and /? do nothing more", {"/s", "/?"}, true},
      {"fewer than three file names", {"/s", "a.qnz", "in.map"}, true},
      {"an option after a file name", {"a.qnz", "in.map", "out.map", "/s"}, false},
  };
  for (const TStartUpBoxCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Fresh dialogs per case, so each case's single box is counted alone.
    FDialogs = TScriptedDialogs();
    Create(c.Args);
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    const TShownMessage& shown = FDialogs.Messages[0];
    EXPECT_EQ(shown.Caption, "Furcadia Tolvane");
    EXPECT_EQ(shown.Text, c.Help ? HelpText() : ParameterErrorText());
    EXPECT_EQ(shown.Icon, c.Help ? TMessageIcon::Information : TMessageIcon::Error);
    EXPECT_EQ(shown.Buttons, TMessageButtons::Ok);
    EXPECT_FALSE(FQuenz->Released());
    EXPECT_EQ(FQuenz->ExitStatus(), 0);  // a bad command line is no failed batch job
    EXPECT_EQ(FQuenz->RuleLists(), TRuleLists{});
  }
}

}  // namespace
}  // namespace tolvane::testing
