// Scripted views of the windows for tests: plain objects that stand in for a toolkit's widgets,
// built from the same design tables, and that forward a test's clicks and typing to the
// handlers the tables name, as a front end does.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "window/QuenzView.h"
#include "window/SpinEdit.h"

namespace tolvane::testing {

// A list box: its lines and its selected line.
class TScriptedListBox : public IListBoxView {
 public:
  std::vector<std::string> Lines() const override { return Items; }
  void SetLines(const TRuleList& lines) override;
  int SelectedIndex() const override { return Selected; }
  void Append(const std::string& line) override { Items.push_back(line); }
  void Delete(int index) override;
  void Clear() override;

  std::vector<std::string> Items;
  int Selected = -1;
};

// A number box's text field; setting the text raises OnChange, as a widget's change event.
class TScriptedSpinEdit : public TSpinEdit {
 public:
  std::string Text() const override { return FText; }
  void SetText(const std::string& text) override;

  std::function<void()> OnChange;

 private:
  std::string FText = "0";
};

// Where a scripted window stands: its outer bounds, whether it has been shown, and the screen's
// work area.
struct TScriptedPlace {
  TWindowRect Frame;
  bool Shown = false;
  TWindowRect Area = {0, 0, 1920, 1040};
};

class TScriptedResultFormView;

// The main window's scripted view. Controls are made from the design tables; Bind connects them
// to the window's handlers.
class TScriptedQuenzView : public IQuenzView {
 public:
  TScriptedQuenzView();
  ~TScriptedQuenzView() override;

  // Connects the number boxes' change events and the clicks to quenz's handlers.
  void Bind(TQuenz& quenz);

  // A user's actions: a click on a button or a menu item, typing into a number box (the text
  // replaces the old one), a step with the arrows, selecting a list line.
  void Click(const std::string& name);
  void Type(const std::string& spinEdit, const std::string& text);
  void Step(const std::string& spinEdit, int steps);
  void Select(const std::string& list, int index);
  TScriptedListBox& List(const std::string& name);
  TScriptedSpinEdit& Box(const std::string& name);

  // IQuenzView
  TWindowRect Bounds() const override { return Place.Frame; }
  bool Placed() const override { return Place.Shown; }
  TWindowRect WorkArea() const override { return Place.Area; }
  IListBoxView& ListBox(const std::string& name) override { return List(name); }
  TSpinEdit& SpinEdit(const std::string& name) override { return Box(name); }
  void ScrollToLeft() override { ScrolledToLeft = true; }
  std::unique_ptr<IResultFormView> CreateResultFormView(TResultForm& form) override;
  std::unique_ptr<IResultFormView> CreateReportFormView(TReportForm& form) override;
  std::unique_ptr<IAddRangeFormView> CreateAddRangeFormView(TAddRangeForm& form) override;
  void Release() override { ReleaseQueued = true; }
  void Close() override { Closed = true; }

  TScriptedPlace Place = {{100, 50, 626, 292}, true};
  bool ScrolledToLeft = false;
  bool ReleaseQueued = false;
  bool Closed = false;
  // The results dialogs that exist now (a run destroys its own at its end).
  std::vector<TScriptedResultFormView*> ResultForms;

 private:
  TQuenz* FQuenz = nullptr;
  std::map<std::string, TScriptedListBox> FLists;
  std::map<std::string, std::unique_ptr<TScriptedSpinEdit>> FBoxes;
};

// A memo dialog's scripted view: its place, the lines of its memo and its disabled buttons.
class TScriptedMemoView : public IResultFormView {
 public:
  explicit TScriptedMemoView(const TScriptedPlace& ownerPlace) { Place.Area = ownerPlace.Area; }

  // IResultFormView
  TWindowRect Bounds() const override { return Place.Frame; }
  bool Placed() const override { return Place.Shown; }
  TWindowRect WorkArea() const override { return Place.Area; }
  void SetMemoLines(const std::vector<std::string>& lines) override { Memo = lines; }
  void SetButtonEnabled(const std::string& name, bool enabled) override;
  void MoveTo(int left, int top) override;
  // The scripted dialogs stand in for the modal show (TScriptedDialogs::OnShowModal).
  void RunModal() override {}

  TScriptedPlace Place = {{0, 0, 391, 314}, false};
  std::vector<std::string> Memo;
  std::set<std::string> DisabledButtons;

 protected:
  // Fails the test program unless the dialog has a button of that name.
  virtual void CheckButton(const std::string& name) const = 0;
};

// The results dialog's scripted view.
class TScriptedResultFormView : public TScriptedMemoView {
 public:
  TScriptedResultFormView(TResultForm& form, TScriptedQuenzView& owner);
  ~TScriptedResultFormView() override;

  // A click on one of the dialog's buttons: "Finish" closes it, "Save Detailed" saves.
  void Click(const std::string& name);

  TResultForm& Form;
  bool ClosedWithOk = false;

 protected:
  void CheckButton(const std::string& name) const override;

 private:
  TScriptedQuenzView& FOwner;
};

// A report dialog's scripted view, with the controls its form builds.
class TScriptedReportFormView : public TScriptedMemoView {
 public:
  TScriptedReportFormView(TReportForm& form, const TScriptedPlace& ownerPlace)
      : TScriptedMemoView(ownerPlace), Form(form) {}

  // A click on one of the dialog's buttons, as a user's: "Close" closes it, a disabled button
  // does nothing, a button the dialog was not built with fails the test program.
  void Click(const std::string& name);
  bool HasControl(const std::string& name) const;

  TReportForm& Form;
  bool ClosedWithOk = false;

 protected:
  void CheckButton(const std::string& name) const override;
};

// The "Add Range" dialog's scripted view: its number boxes, which radio button of each group box
// is checked, its place, and whether it was closed.
class TScriptedAddRangeView : public IAddRangeFormView {
 public:
  TScriptedAddRangeView(TAddRangeForm& form, const TScriptedPlace& ownerPlace);

  // A user's actions: a click on a button or a radio button, typing into a number box.
  void Click(const std::string& name);
  void Type(const std::string& spinEdit, const std::string& text);
  TScriptedSpinEdit& Box(const std::string& name);

  // IAddRangeFormView
  TWindowRect Bounds() const override { return Place.Frame; }
  bool Placed() const override { return Place.Shown; }
  TWindowRect WorkArea() const override { return Place.Area; }
  TSpinEdit& SpinEdit(const std::string& name) override { return Box(name); }
  bool Checked(const std::string& name) const override;
  void Check(const std::string& name) override;
  void MoveTo(int left, int top) override;
  // The scripted dialogs stand in for the modal show (TScriptedDialogs::OnShowAddRange).
  void RunModal() override {}
  void CloseModal() override { Closed = true; }

  TAddRangeForm& Form;
  TScriptedPlace Place = {{0, 0, 396, 222}, false};
  bool Closed = false;

 private:
  std::map<std::string, std::unique_ptr<TScriptedSpinEdit>> FBoxes;
  // The checked radio button of each group box, by the group box's name.
  std::map<std::string, std::string> FChecked;
};

}  // namespace tolvane::testing
