// TSpinEdit: the rules of the windows' number boxes.
#include "window/SpinEdit.h"

#include <limits>

#include "base/IntConvert.h"

namespace tolvane {

// Unreadable text counts as 0, so "", "-", "1.5", "5 " and out-of-range text all give 0.
std::int32_t TSpinEdit::Value() const {
  return TryStrToInt(Text()).value_or(0);
}

void TSpinEdit::SetValue(std::int32_t value) {
  SetText(std::to_string(value));
}

bool TSpinEdit::CanStepBy(int steps) const {
  // The sum is widened to 64 bits so that, for example, 2147483647 + 1 = 2147483648 is computed
  // without overflow and then fails the range test.
  const std::int64_t stepped = static_cast<std::int64_t>(Value()) + steps;
  return stepped >= std::numeric_limits<std::int32_t>::min() &&
         stepped <= std::numeric_limits<std::int32_t>::max();
}

void TSpinEdit::StepBy(int steps) {
  if (!CanStepBy(steps)) return;
  // The sum is redone in 64 bits; CanStepBy has already shown that it fits in 32.
  SetValue(static_cast<std::int32_t>(static_cast<std::int64_t>(Value()) + steps));
}

}  // namespace tolvane
