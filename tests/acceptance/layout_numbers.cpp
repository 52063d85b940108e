// Prints the Screen layout's numbers as shell assignments, so that the acceptance scripts find the
// board and the side panel where the game lays them out, without a copy of their own.
#include <cstdint>
#include <cstdio>

#include "view/layout.h"

namespace {

struct Number {
  const char* name;
  std::int64_t value;
};

constexpr Number numbers[] = {
    {"ACC_CELL_SIZE", view::cellSize},
    {"ACC_GRID_X", view::gridOrigin.x},
    {"ACC_GRID_Y", view::gridOrigin.y},
    {"ACC_LEFT_MARK_X", view::leftMark.x},
    {"ACC_RIGHT_MARK_X", view::rightMark.x},
    {"ACC_MARK_DY", view::leftMark.y},
    {"ACC_PANEL_X", view::panelX},
    {"ACC_ROW_PITCH", view::rowPitch},
    {"ACC_TEXT_DY", view::textDy},
    {"ACC_PLAYER_PANEL_Y", view::playerPanel.y},
    {"ACC_ACTION_PANEL_Y", view::actionPanel.y},
    {"ACC_DONE_Y", view::doneButton.y},
    {"ACC_FOOTER_Y", view::footerTop},
};

struct Box {
  const char* name;
  view::Rect rect;
};

constexpr Box boxes[] = {
    {"ACC_MESSAGE_LINE", view::messageBox.outer},
    {"ACC_TURN_NUMBER_BOX", view::turnNumberBox.inner},
    {"ACC_TITLE_INSIDE", view::titleBox.inner},
    {"ACC_MESSAGE_INSIDE", view::messageBox.inner},
    {"ACC_CREDIT_INSIDE", view::creditBox.inner},
};

long long printed(std::int64_t value) { return static_cast<long long>(value); }

}  // namespace

int main() {
  for (const Number& n : numbers) std::printf("%s=%lld\n", n.name, printed(n.value));
  for (const Box& b : boxes) {
    std::printf("%s=\"%lld %lld %lld %lld\"\n", b.name, printed(b.rect.x), printed(b.rect.y),
                printed(b.rect.width), printed(b.rect.height));
  }
  return 0;
}
