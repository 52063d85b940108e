// Hit-testing against the layout: the panel region and the board cell under a Screen position.
#include "view/layout.h"

#include "state/input_state.h"

namespace view {

// A button is hit strictly inside the row it is drawn in, so the rows' boundaries hit nothing.
// The region code of an action button is its ActionCode.
std::int64_t panelHit(std::int64_t x, std::int64_t y) {
  if (x < panelX) return state::panelBoard;
  if (x == panelX) return state::panelNone;
  const auto inside = [y](std::int64_t top, std::int64_t height) {
    return y > top && y < top + height;
  };
  for (const state::ActionKind& kind : state::actionKinds) {
    if (inside(actionRowY(kind.action), rowPitch)) return kind.action;
  }
  if (inside(doneButton.y, doneButton.height)) return state::panelDone;
  return state::panelNone;
}

state::CellPosition cellAt(std::int64_t x, std::int64_t y) {
  // The casts truncate toward zero, so the strips left of and above the grid
  // (down to -67 and -82) still belong to column 1 and row 1.
  const auto size = static_cast<double>(cellSize);
  const auto left = static_cast<double>(gridOrigin.x);
  const auto top = static_cast<double>(gridOrigin.y);
  const auto column = static_cast<std::int64_t>((static_cast<double>(x) - left) / size);
  const auto row = static_cast<std::int64_t>((static_cast<double>(y) - top) / size);
  return {column + 1, row + 1};
}

}  // namespace view
