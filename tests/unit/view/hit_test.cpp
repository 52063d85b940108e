// Hit-testing against the layout: the panel regions' strict bounds, the cell under a position.
#include <gtest/gtest.h>

#include <cstdint>

#include "view/layout.h"

namespace {

TEST(HitTest, PanelRegionsHaveStrictBounds) {
  struct HitCase {
    std::int64_t x, y, code;
  };
  // Each edge row or column returns 0, so a region holds only the points strictly inside its
  // edges. At x 1101, rows 371..419 give 2, while rows 370 and 420 give 0. At x 5000, far right of
  // the Screen, the result is still 8, so that region has no right limit.
  const HitCase cases[] = {
      {1099, 400, 9}, {1100, 400, 0}, {1101, 400, 2}, {0, 719, 9},    {-1, -1, 9},
      {1101, 370, 0}, {1101, 371, 2}, {1101, 419, 2}, {1101, 420, 0}, {1101, 421, 3},
      {1101, 469, 3}, {1101, 470, 0}, {1101, 471, 4}, {1101, 519, 4}, {1101, 520, 0},
      {1101, 521, 5}, {1101, 569, 5}, {1101, 570, 0}, {1101, 638, 0}, {1101, 639, 8},
      {1101, 687, 8}, {1101, 688, 0}, {5000, 650, 8}, {1279, 200, 0},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(view::panelHit(c.x, c.y), c.code) << "at " << c.x << ", " << c.y;
  }
}

// The expected cells follow (position − 27) / 95 + 1 for columns and (position − 12) / 95 + 1 for
// rows, with the division truncated toward zero. For x −67, that is −94 / 95 = 0, so column 1. For
// x −68, it reaches −1, so column 0.
TEST(HitTest, CursorMapsToCellsWithTruncationTowardZero) {
  const struct {
    std::int64_t position, cell;
  } columns[] = {{-68, 0},   {-67, 1},   {-1, 1},    {26, 1},    {27, 1},    {121, 1},  {122, 2},
                 {1071, 11}, {1072, 12}, {1099, 12}, {1166, 12}, {1167, 13}, {1279, 14}},
    rows[] = {{-83, 0}, {-82, 1}, {-1, 1}, {106, 1}, {107, 2}, {676, 7}, {677, 8}, {719, 8}};
  // The fixed y 300 falls in row 4 and the fixed x 560 in column 6, so each loop also checks that
  // moving along one axis leaves the other cell index alone.
  for (const auto& c : columns) {
    EXPECT_EQ(view::cellAt(c.position, 300).column, c.cell) << "x " << c.position;
    EXPECT_EQ(view::cellAt(c.position, 300).row, 4) << "x " << c.position;
  }
  for (const auto& r : rows) {
    EXPECT_EQ(view::cellAt(560, r.position).row, r.cell) << "y " << r.position;
    EXPECT_EQ(view::cellAt(560, r.position).column, 6) << "y " << r.position;
  }
}

}  // namespace
