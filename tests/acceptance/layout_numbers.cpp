// Prints the Screen layout's numbers as shell assignments, so that the acceptance scripts find the
// board and the side panel where the game lays them out, without a copy of their own.
#include <cstdio>

#include "view/layout.h"

namespace {

void number(const char* name, std::int64_t value) {
  std::printf("%s=%lld\n", name, static_cast<long long>(value));
}

void rect(const char* name, const view::Rect& r) {
  std::printf("%s=\"%lld %lld %lld %lld\"\n", name, static_cast<long long>(r.x),
              static_cast<long long>(r.y), static_cast<long long>(r.width),
              static_cast<long long>(r.height));
}

}  // namespace

int main() {
  number("ACC_CELL_SIZE", view::cellSize);
  number("ACC_GRID_X", view::gridOrigin.x);
  number("ACC_GRID_Y", view::gridOrigin.y);
  number("ACC_LEFT_MARK_X", view::leftMark.x);
  number("ACC_RIGHT_MARK_X", view::rightMark.x);
  number("ACC_MARK_DY", view::leftMark.y);
  number("ACC_PANEL_X", view::panelX);
  number("ACC_ROW_PITCH", view::rowPitch);
  number("ACC_TEXT_DY", view::textDy);
  number("ACC_PLAYER_PANEL_Y", view::playerPanel.y);
  number("ACC_ACTION_PANEL_Y", view::actionPanel.y);
  number("ACC_DONE_Y", view::doneButton.y);
  rect("ACC_MESSAGE_LINE", view::messageBox.outer);
  rect("ACC_TURN_NUMBER_BOX", view::turnNumberBox.inner);
  return 0;
}
