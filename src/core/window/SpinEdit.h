// TSpinEdit: the rules of the windows' number boxes, apart from the widget that shows one.
#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// The text field of a number box as a toolkit shows it. Setting the text raises the box's
// change event, as typing does.
class ISpinEditView {
 public:
  virtual ~ISpinEditView() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// A number box: a one-line field holding a whole number, with arrows that step it. Any text may
// stand in the field; its value is the text read as a 32-bit signed integer, 0 where the text
// does not read. There are no bounds: nothing is clamped. The arrows and the Up and Down keys
// step the value by 1; a step that would leave the 32-bit range is not offered.
class TSpinEdit {
 public:
  // view must outlive the box.
  explicit TSpinEdit(ISpinEditView& view) : FView(view) {}

  std::int32_t Value() const;
  // Writes value as decimal text.
  void SetValue(std::int32_t value);
  std::string Text() const { return FView.Text(); }
  void SetText(const std::string& text) { FView.SetText(text); }

  // Whether stepping by steps (+1 up, -1 down) stays within the 32-bit range.
  bool CanStepBy(int steps) const;
  // Steps the value; does nothing where CanStepBy is false.
  void StepBy(int steps);

 private:
  ISpinEditView& FView;
};

}  // namespace tolvane
