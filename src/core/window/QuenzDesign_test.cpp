// Tests of the windows' design tables: every control hangs from a control listed before it, names
// are unique, and every control that raises an event has its handler.
#include "window/QuenzDesign.h"

#include <gtest/gtest.h>

#include <set>

#include "window/Quenz.h"
#include "window/ResFormU1.h"
#include "window/ResultFormDesign.h"

namespace tolvane {
namespace {

template <class TRows>
void ExpectWellFormed(const TRows& rows) {
  std::set<std::string> names;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_TRUE(names.insert(row.Name).second) << "the name is taken twice";
    EXPECT_TRUE(row.Parent.empty() || names.count(row.Parent) == 1) << "parent listed later";
    if (row.Kind == TControlKind::Button) {
      EXPECT_TRUE(row.Click != nullptr || row.ClosesWithOk) << "a button that does nothing";
    }
  }
}

TEST(WindowDesign, TablesAreWellFormed) {
  ExpectWellFormed(QuenzControls());
  ExpectWellFormed(ResultFormControls());
}

TEST(WindowDesign, EveryRuleEditorIsLaidOutAlikeInItsGroup) {
  int left = -1;
  for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
    SCOPED_TRACE(editor.Caption);
    const auto* box = FindDesign(QuenzControls(), editor.GroupBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption, editor.Caption);
    EXPECT_EQ(box->Parent, "ScrollBox1");
    EXPECT_EQ(box->Bounds.Left, left);
    left += 205;
    for (const char* name : {editor.List, editor.Add, editor.Del, editor.Clr, editor.OldNumber,
                             editor.NewNumber, editor.Label}) {
      const auto* control = FindDesign(QuenzControls(), name);
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(control->Parent, editor.GroupBox);
    }
    // Only the old-number box keeps its value from going below 0.
    EXPECT_EQ(FindDesign(QuenzControls(), editor.OldNumber)->Change, &TQuenz::SpinEdit1Change);
    EXPECT_EQ(FindDesign(QuenzControls(), editor.NewNumber)->Change, nullptr);
  }
  // The strip is wider than the box that shows it, and the groups fit its height.
  const auto* scrollBox = FindDesign(QuenzControls(), "ScrollBox1");
  EXPECT_GT(left, scrollBox->Bounds.Width);
  EXPECT_LE(181, scrollBox->Bounds.Height);
}

TEST(WindowDesign, MenuItemsBelongToMenusListedBefore) {
  std::set<std::string> menus;
  for (const auto& item : QuenzMenu()) {
    SCOPED_TRACE(item.Name);
    if (std::string(item.Menu).empty()) {
      menus.insert(item.Name);
      EXPECT_EQ(item.Click, nullptr);
    } else {
      EXPECT_EQ(menus.count(item.Menu), 1u);
      EXPECT_EQ(std::string(item.Caption) == "-", item.Click == nullptr);
    }
  }
  EXPECT_EQ(FindDesign(QuenzMenu(), "Process1")->Click,
            FindDesign(QuenzControls(), "Button10")->Click);
}

}  // namespace
}  // namespace tolvane
