// Scripted views of the windows for tests.
#include "testing/ScriptedViews.h"

#include <algorithm>
#include <stdexcept>

#include "window/AddRangeForm.h"
#include "window/AddRangeFormDesign.h"
#include "window/Quenz.h"
#include "window/QuenzDesign.h"
#include "window/ReportForm.h"
#include "window/ResFormU1.h"
#include "window/ResultFormDesign.h"

namespace tolvane::testing {

namespace {

// Turns a failed name lookup into a logic_error that carries the name, so a misspelt control name
// in a test fails with a message instead of a null dereference.
template <class TRow>
const TRow& Row(const TRow* row, const std::string& name) {
  if (row == nullptr) throw std::logic_error("no control named " + name);
  return *row;
}

}  // namespace

// Each change to the lines resets the selection to -1, so an old index never outlives the lines it
// pointed into.
void TScriptedListBox::SetLines(const TRuleList& lines) {
  Items.assign(lines.begin(), lines.end());
  Selected = -1;
}

// index must lie within Items; it is not checked.
void TScriptedListBox::Delete(int index) {
  Items.erase(Items.begin() + index);
  Selected = -1;
}

void TScriptedListBox::Clear() {
  Items.clear();
  Selected = -1;
}

// The text is stored first and OnChange fires on every call, even when the text is unchanged.
// Until Bind has set OnChange, only the text changes.
void TScriptedSpinEdit::SetText(const std::string& text) {
  FText = text;
  if (OnChange) OnChange();
}

TScriptedQuenzView::TScriptedQuenzView() {
  // Builds one list box for each ListBox row and one number box for each SpinEdit row of the
  // design table. `FLists[row.Name]` default-constructs the entry.
  for (const TControlDesign<TQuenz>& row : QuenzControls()) {
    if (row.Kind == TControlKind::ListBox) FLists[row.Name];
    if (row.Kind == TControlKind::SpinEdit)
      FBoxes[row.Name] = std::make_unique<TScriptedSpinEdit>();
  }
}

TScriptedQuenzView::~TScriptedQuenzView() = default;

void TScriptedQuenzView::Bind(TQuenz& quenz) {
  FQuenz = &quenz;
  for (const TControlDesign<TQuenz>& row : QuenzControls()) {
    if (row.Change == nullptr) continue;
    TSpinEdit& box = Box(row.Name);
    const auto handler = row.Change;
    // Each number box whose row names a Change handler forwards its change event to FQuenz->Fire
    // with that handler and the box. Box throws if such a row has no number box. Calling Bind
    // again replaces the earlier handlers.
    Box(row.Name).OnChange = [this, handler, &box] { FQuenz->Fire(handler, box); };
  }
}

// The controls table is searched before the menu. A name in neither throws through Row, and a row
// without a Click handler does nothing.
void TScriptedQuenzView::Click(const std::string& name) {
  if (FQuenz == nullptr) throw std::logic_error("the view is not bound to a window");
  if (const auto* control = FindDesign(QuenzControls(), name)) {
    if (control->Click != nullptr) FQuenz->Fire(control->Click);
    return;
  }
  const auto& item = Row(FindDesign(QuenzMenu(), name), name);
  if (item.Click != nullptr) FQuenz->Fire(item.Click);
}

void TScriptedQuenzView::Type(const std::string& spinEdit, const std::string& text) {
  Box(spinEdit).SetText(text);
}

void TScriptedQuenzView::Step(const std::string& spinEdit, int steps) {
  Box(spinEdit).StepBy(steps);
}

// Only stores the index: no range check, and no event fires.
void TScriptedQuenzView::Select(const std::string& list, int index) {
  List(list).Selected = index;
}

TScriptedListBox& TScriptedQuenzView::List(const std::string& name) {
  const auto found = FLists.find(name);
  if (found == FLists.end()) throw std::logic_error("no list box named " + name);
  return found->second;
}

TScriptedSpinEdit& TScriptedQuenzView::Box(const std::string& name) {
  const auto found = FBoxes.find(name);
  if (found == FBoxes.end()) throw std::logic_error("no number box named " + name);
  return *found->second;
}

std::unique_ptr<IResultFormView> TScriptedQuenzView::CreateResultFormView(TResultForm& form) {
  // Only the results view registers itself with this owner. The report and add-range views copy
  // just the owner's work area from Place.
  return std::make_unique<TScriptedResultFormView>(form, *this);
}

std::unique_ptr<IResultFormView> TScriptedQuenzView::CreateReportFormView(TReportForm& form) {
  return std::make_unique<TScriptedReportFormView>(form, Place);
}

std::unique_ptr<IAddRangeFormView> TScriptedQuenzView::CreateAddRangeFormView(TAddRangeForm& form) {
  return std::make_unique<TScriptedAddRangeView>(form, Place);
}

TScriptedResultFormView::TScriptedResultFormView(TResultForm& form, TScriptedQuenzView& owner)
    : TScriptedMemoView(owner.Place), Form(form), FOwner(owner) {
  // The constructor registers the view in the owner's ResultForms and the destructor removes it,
  // so the list holds only views that exist. The owner must outlive each view.
  FOwner.ResultForms.push_back(this);
}

TScriptedResultFormView::~TScriptedResultFormView() {
  auto& forms = FOwner.ResultForms;
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

void TScriptedResultFormView::Click(const std::string& name) {
  const auto& control = Row(FindDesign(ResultFormControls(), name), name);
  // ClosesWithOk is recorded before the click handler fires. An unknown name throws.
  if (control.ClosesWithOk) ClosedWithOk = true;
  if (control.Click != nullptr) Form.Fire(control.Click);
}

void TScriptedResultFormView::CheckButton(const std::string& name) const {
  if (Row(FindDesign(ResultFormControls(), name), name).Kind != TControlKind::Button)
    throw std::logic_error(name + " is not a button");
}

// CheckButton throws for a name the form was not built with, so the lookup below is never null. A
// disabled button returns before its flag or handler is touched.
void TScriptedReportFormView::Click(const std::string& name) {
  CheckButton(name);
  if (DisabledButtons.count(name) > 0) return;
  const auto& control = *FindDesign(Form.Controls(), name);
  if (control.ClosesWithOk) ClosedWithOk = true;
  if (control.Click != nullptr) Form.Fire(control.Click);
}

// Asks the form's own built controls, not a fixed design table.
bool TScriptedReportFormView::HasControl(const std::string& name) const {
  return FindDesign(Form.Controls(), name) != nullptr;
}

void TScriptedReportFormView::CheckButton(const std::string& name) const {
  if (Row(FindDesign(Form.Controls(), name), name).Kind != TControlKind::Button)
    throw std::logic_error(name + " is not a button");
}

void TScriptedMemoView::SetButtonEnabled(const std::string& name, bool enabled) {
  // The subclass's CheckButton rejects unknown names and controls that are not buttons. Keeping
  // the names in a set makes repeated disables or enables harmless.
  CheckButton(name);
  if (enabled) {
    DisabledButtons.erase(name);
  } else {
    DisabledButtons.insert(name);
  }
}

// Only Left and Top change; the frame's other two values stay as they are.
void TScriptedMemoView::MoveTo(int left, int top) {
  Place.Frame.Left = left;
  Place.Frame.Top = top;
}

// The view takes the owner's work area and makes one number box for each SpinEdit row. FChecked
// starts empty, so no radio button is checked until Check runs.
TScriptedAddRangeView::TScriptedAddRangeView(TAddRangeForm& form, const TScriptedPlace& ownerPlace)
    : Form(form) {
  Place.Area = ownerPlace.Area;
  for (const TControlDesign<TAddRangeForm>& row : AddRangeFormControls()) {
    if (row.Kind == TControlKind::SpinEdit) {
      FBoxes[row.Name] = std::make_unique<TScriptedSpinEdit>();
    }
  }
}

void TScriptedAddRangeView::Click(const std::string& name) {
  const auto& control = Row(FindDesign(AddRangeFormControls(), name), name);
  // A radio button is checked before its handler fires, so the handler sees the new choice.
  if (control.Kind == TControlKind::RadioButton) Check(name);
  if (control.Click != nullptr) Form.Fire(control.Click);
}

void TScriptedAddRangeView::Type(const std::string& spinEdit, const std::string& text) {
  Box(spinEdit).SetText(text);
}

TScriptedSpinEdit& TScriptedAddRangeView::Box(const std::string& name) {
  const auto found = FBoxes.find(name);
  if (found == FBoxes.end()) throw std::logic_error("no number box named " + name);
  return *found->second;
}

// A button's group is its design Parent. For example, after Check("A") and then Check("B") in the
// same group, Checked("A") is false and Checked("B") is true.
bool TScriptedAddRangeView::Checked(const std::string& name) const {
  const auto& control = Row(FindDesign(AddRangeFormControls(), name), name);
  const auto found = FChecked.find(control.Parent);
  return found != FChecked.end() && found->second == name;
}

void TScriptedAddRangeView::Check(const std::string& name) {
  const auto& control = Row(FindDesign(AddRangeFormControls(), name), name);
  if (control.Kind != TControlKind::RadioButton)
    throw std::logic_error(name + " is no radio button");
  // Each group box holds one entry, so checking a button replaces the group's earlier choice.
  FChecked[control.Parent] = name;
}

// As in the memo view, only Left and Top move.
void TScriptedAddRangeView::MoveTo(int left, int top) {
  Place.Frame.Left = left;
  Place.Frame.Top = top;
}

}  // namespace tolvane::testing
