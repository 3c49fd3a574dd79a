// Tests of the "Add Range" dialog through the main window's Tools menu, against the scripted view
// and dialog layer: a shift and an all-to-one range appended to their layer's list, a number
// outside the layer's numbers refused with the dialog left open, and Cancel.
#include "window/AddRangeForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedViews.h"
#include "window/AddRangeFormDesign.h"
#include "window/CentreRect.h"
#include "window/Quenz.h"
#include "window/QuenzDesign.h"

namespace tolvane::testing {
namespace {

using TLines = std::vector<std::string>;

// A user's work in the dialog: the layer, the numbers typed, which kind of new numbers, and the
// button that ends it.
struct TRangeCase {
  const char* Name;
  TLayerKind Layer;
  const char* First;
  const char* Last;
  const char* New;
  bool AllToOne;
  const char* List;
  TLines Added;
  const char* Message;
};

const TRangeCase kRangeCases[] = {
    {"shift", TLayerKind::Objects, "2400", "2402", "2500", false, "ObjectList",
     TLines{"2400->2500", "2401->2501", "2402->2502"}, "Added 3 rules to the objects list."},
    {"all to one", TLayerKind::Effects, "9026", "9027", "101", true, "EffectList",
     TLines{"9026->101", "9027->101"}, "Added 2 rules to the effects list."},
    {"a range of one", TLayerKind::Walls, "255", "255", "0", false, "WallList", TLines{"255->0"},
     "Added 1 rule to the walls list."},
    {"up to the last number of a layer", TLayerKind::Floors, "65534", "65535", "0", false,
     "FloorList", TLines{"65534->0", "65535->1"}, "Added 2 rules to the floors list."},
};

class AddRangeDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    FQuenz = std::make_unique<TQuenz>(FView, FDialogs);
    FView.Bind(*FQuenz);
    TRuleLists lists;
    lists[TLayerKind::Walls] = {"1->2"};
    FQuenz->SetRuleLists(lists);
  }
  // Opens the dialog from the menu; work does what the user does in it.
  void OpenWith(const std::function<void(TScriptedAddRangeView&)>& work) {
    FDialogs.OnShowAddRange = [&work](TAddRangeForm& form) {
      work(dynamic_cast<TScriptedAddRangeView&>(form.View()));
    };
    FView.Click("AddRange1");
  }
  static void Fill(TScriptedAddRangeView& dialog, const TRangeCase& c) {
    dialog.Click(LayerButtonName(c.Layer));
    dialog.Type(kFirstNumberBox, c.First);
    dialog.Type(kLastNumberBox, c.Last);
    dialog.Type(kNewNumberBox, c.New);
    dialog.Click(c.AllToOne ? kAllToOneButton : kShiftButton);
  }

  TScriptedDialogs FDialogs;
  TScriptedQuenzView FView;
  std::unique_ptr<TQuenz> FQuenz;
};

TEST_F(AddRangeDialog, OkAppendsTheRangesRuleLinesToItsLayerAndSaysHowMany) {
  for (const TRangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.Name);
    const TRuleLists before = FQuenz->RuleLists();
    OpenWith([&](TScriptedAddRangeView& dialog) {
      // It opens centred on the window, on the objects and a shift.
      EXPECT_EQ(dialog.Bounds().Left, CentreRect(FView.Bounds(), dialog.Bounds()).Left);
      EXPECT_TRUE(dialog.Checked(LayerButtonName(TLayerKind::Objects)));
      EXPECT_TRUE(dialog.Checked(kShiftButton));
      Fill(dialog, c);
      dialog.Click("OkBtn");
      EXPECT_TRUE(dialog.Closed);
    });
    TRuleLists expected = before;
    for (const std::string& line : c.Added) expected[c.Layer].push_back(line);
    EXPECT_EQ(FQuenz->RuleLists(), expected);
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Caption, "Add Range");
    EXPECT_EQ(FDialogs.Messages[0].Text, c.Message);
    EXPECT_EQ(FDialogs.Messages[0].Icon, TMessageIcon::Information);
    EXPECT_EQ(FDialogs.Messages[0].Parent, &FView);
    FDialogs.Messages.clear();
  }
  EXPECT_EQ(FView.List("WallList").Items, (TLines{"1->2", "255->0"}));
}

TEST_F(AddRangeDialog, ANumberOutsideTheLayersNumbersIsRefusedAndTheDialogStaysOpen) {
  const TRuleLists before = FQuenz->RuleLists();
  OpenWith([&](TScriptedAddRangeView& dialog) {
    Fill(dialog, {"walls to 256", TLayerKind::Walls, "250", "256", "0", false, "", {}, ""});
    dialog.Click("OkBtn");
    // The shift would write 1 past the walls' numbers, too.
    dialog.Type(kLastNumberBox, "255");
    dialog.Type(kNewNumberBox, "251");
    dialog.Click("OkBtn");
    EXPECT_FALSE(dialog.Closed);
    ASSERT_EQ(FDialogs.Messages.size(), 2u);
    for (const TShownMessage& shown : FDialogs.Messages) {
      EXPECT_EQ(shown.Parent, &dialog);
      EXPECT_EQ(shown.Icon, TMessageIcon::Error);
    }
    EXPECT_EQ(FDialogs.Messages[0].Text,
              "Old number 256 is outside the numbers of the walls (0 to 255)");
    EXPECT_EQ(FDialogs.Messages[1].Text,
              "New number 256 is outside the numbers of the walls (0 to 255)");
    EXPECT_EQ(FQuenz->RuleLists(), before);
    // Given up, the dialog adds nothing.
    dialog.Click("CancelBtn");
    EXPECT_TRUE(dialog.Closed);
  });
  EXPECT_EQ(FQuenz->RuleLists(), before);
  EXPECT_EQ(FDialogs.Messages.size(), 2u);
}

TEST_F(AddRangeDialog, CancelOrTheCloseButtonAddsNothing) {
  const TRuleLists before = FQuenz->RuleLists();
  OpenWith([](TScriptedAddRangeView& dialog) {
    dialog.Type(kFirstNumberBox, "1");
    dialog.Type(kLastNumberBox, "5");
    dialog.Click("CancelBtn");
  });
  // No handler: the dialog is closed with its close button.
  FDialogs.OnShowAddRange = nullptr;
  FView.Click("AddRange1");
  EXPECT_EQ(FDialogs.AddRangeShows, 2);
  EXPECT_EQ(FQuenz->RuleLists(), before);
  EXPECT_TRUE(FDialogs.Messages.empty());
}

}  // namespace
}  // namespace tolvane::testing
