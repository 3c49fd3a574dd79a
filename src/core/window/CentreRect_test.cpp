// Centring the results over their owner: halves by integer division before the sum.
#include "window/CentreRect.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct TCentreCase {
  TWindowRect Owner;
  TWindowRect Dialog;
  int Left;
  int Top;
};

class CentreRectCases : public ::testing::TestWithParam<TCentreCase> {};

TEST_P(CentreRectCases, PlacesDialog) {
  const TCentreCase& row = GetParam();
  const TWindowRect placed = CentreRect(row.Owner, row.Dialog);
  EXPECT_EQ(placed.Left, row.Left);
  EXPECT_EQ(placed.Top, row.Top);
  EXPECT_EQ(placed.Width, row.Dialog.Width);
  EXPECT_EQ(placed.Height, row.Dialog.Height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CentreRectCases,
    ::testing::Values(
        // 800/2 - 401/2 = 400 - 200; 600/2 - 301/2 = 300 - 150.
        TCentreCase{{100, 50, 800, 600}, {7, 9, 401, 301}, 300, 200},
        // Halves first: 1/2 - 2/2 = -1 and 3/2 - 4/2 = -1, where halving the differences
        // (1 - 2) / 2 and (3 - 4) / 2 would give 0.
        TCentreCase{{10, 20, 1, 3}, {0, 0, 2, 4}, 9, 19},
        // A dialog larger than its owner, and an owner left of and above the screen's origin.
        TCentreCase{{-300, -40, 200, 100}, {0, 0, 401, 303}, -300 + 100 - 200, -40 + 50 - 151},
        // The console's owner has no size: the dialog lands centred on the origin.
        TCentreCase{{0, 0, 0, 0}, {0, 0, 385, 285}, -192, -142}));

}  // namespace
}  // namespace tolvane
