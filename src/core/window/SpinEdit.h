// TSpinEdit: the windows' number boxes, their rules apart from the toolkit that shows them.
#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// A number box: a one-line field holding a whole number, with arrows that step it. Any text may
// stand in the field; its value is the text read as a 32-bit signed integer, 0 where the text
// does not read. There are no bounds: nothing is clamped. The arrows and the Up and Down keys
// step the value by 1; a step that would leave the 32-bit range is not offered.
//
// A toolkit's widget is the box: it derives from TSpinEdit and gives its text field (Text,
// SetText), as a list box's widget implements IListBoxView; the rules of the value and the steps
// are the core's, here.
class TSpinEdit {
 public:
  virtual ~TSpinEdit() = default;

  // The text field as the toolkit shows it. Setting the text raises the box's change event, as
  // typing does.
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;

  std::int32_t Value() const;
  // Writes value as decimal text.
  void SetValue(std::int32_t value);

  // Whether stepping by steps (+1 up, -1 down) stays within the 32-bit range.
  bool CanStepBy(int steps) const;
  // Steps the value; does nothing where CanStepBy is false.
  void StepBy(int steps);
};

}  // namespace tolvane
