// Tests of the results dialog's handlers, against the scripted views and dialog layer.
#include "window/ResFormU1.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedViews.h"
#include "testing/TempFolder.h"
#include "window/QuenzView.h"

namespace tolvane::testing {
namespace {

using TLines = std::vector<std::string>;

// The results of a run with one change, as the dialog gets them.
TRunResult OneChange() {
  // The appended entry (WallNE, 5, 300, 2, 7) is the one the save test expects as "Wall NE: 5->300
  // @ 2,7".
  TRunResult results;
  results.Summary = {"a", "b", "c"};
  results.DetailedLog.Append(TDetailedLog::TEntryKind::WallNE, 5, 300, 2, 7);
  return results;
}

// The members are declared in the order the dialog needs. FDialogs, FOwner and FResults exist
// before FForm, which holds references to all three.
class ResultFormHandlers : public ::testing::Test {
 protected:
  // The cast holds because the scripted owner creates scripted result views.
  TScriptedResultFormView& View() { return static_cast<TScriptedResultFormView&>(FForm.View()); }

  TScriptedDialogs FDialogs;
  TScriptedQuenzView FOwner;
  const TRunResult FResults = OneChange();
  TResultForm FForm{FDialogs, FOwner, FResults};
  TTempFolder FFolder;
};

// The memo is filled at construction. The owner records exactly one created view, and it is this
// dialog's view.
TEST_F(ResultFormHandlers, ShowsTheRunsSummaryInItsOwnView) {
  EXPECT_EQ(View().Memo, (TLines{"a", "b", "c"}));
  EXPECT_EQ(FForm.SummaryLines(), (TLines{"a", "b", "c"}));
  ASSERT_EQ(FOwner.ResultForms.size(), 1u);
  EXPECT_EQ(FOwner.ResultForms[0], &View());
}

// The answers are a name, the same name again, and an empty name that cancels. The longer text
// written between the saves is replaced completely, so a save does not leave an old tail behind.
// The second request offering the first name shows the dialog keeps the last name.
TEST_F(ResultFormHandlers, SaveDetailedWritesTheWholeLogEveryTimeAndOffersTheLastName) {
  const std::string file = FFolder / "details.txt";
  FDialogs.FileAnswers = {file, file, ""};
  View().Click("Button1");
  WriteFile(file, "something else, longer than the log itself, to see it replaced whole");
  View().Click("Button1");
  View().Click("Button1");  // cancelled: nothing written
  EXPECT_EQ(ReadFile(file), "==Furcadia Tolvane Detailed Log==\r\n\r\nWall NE: 5->300 @ 2,7\r\n");
  ASSERT_EQ(FDialogs.FileRequests.size(), 3u);
  EXPECT_EQ(FDialogs.FileRequests[0].FileName, "");
  EXPECT_EQ(FDialogs.FileRequests[1].FileName, file);
  EXPECT_TRUE(FDialogs.Messages.empty());
  EXPECT_FALSE(View().ClosedWithOk);
}

// The folder named in the path does not exist, so the save fails. The error box is parented to the
// dialog's view, no file appears, and "Close" still closes the dialog with OK afterwards.
TEST_F(ResultFormHandlers, FailedSaveShowsTheErrorBoxAndTheDialogStaysOpen) {
  const std::string file = FFolder / "missing/details.txt";
  FDialogs.FileAnswers = {file};
  View().Click("Button1");
  ASSERT_EQ(FDialogs.Messages.size(), 1u);
  const TShownMessage& shown = FDialogs.Messages[0];
  EXPECT_EQ(shown.Parent, &View());
  EXPECT_EQ(shown.Caption, "Furcadia Tolvane");
  // An rfind at position 0 tests for a prefix: the text must begin with the quoted file name.
  EXPECT_EQ(shown.Text.rfind("Cannot create file \"" + file + "\". ", 0), 0u) << shown.Text;
  EXPECT_EQ(shown.Icon, TMessageIcon::Error);
  EXPECT_FALSE(std::filesystem::exists(file));
  View().Click("OkBtn");
  EXPECT_TRUE(View().ClosedWithOk);
}

}  // namespace
}  // namespace tolvane::testing
