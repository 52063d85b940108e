// Screen positions the tests press at: the middle of a board cell and of the Done button.
#pragma once

#include <cstdint>

#include "view/layout.h"

namespace testing_support {

constexpr std::int64_t cellMiddleX(std::int64_t column) {
  return view::cellX(column) + view::cellSize / 2;
}
constexpr std::int64_t cellMiddleY(std::int64_t row) {
  return view::cellY(row) + view::cellSize / 2;
}

constexpr view::Point doneMiddle{view::doneButton.x + view::doneButton.width / 2,
                                 view::doneButton.y + view::doneButton.height / 2};

}  // namespace testing_support
