// Drawing the play screen afresh from the tables.
#include "support/redraw.h"

#include "platform/platform.h"
#include "state/tables.h"
#include "view/board.h"
#include "view/layout.h"
#include "view/panel.h"

namespace testing_support {

void redrawFromTables(bool humanActive) {
  view::drawBoard();
  // Water cells are skipped, since drawBoard has already painted them as part of the empty board.
  state::forEachPlayingCell([](std::int64_t column, std::int64_t row) {
    if (!state::isWater(column, row)) view::drawCell(column, row);
  });
  // Boxes are drawn slot by slot in turn order, so the panel follows the order of play.
  for (std::int64_t slot = 1; slot <= state::playerCount; ++slot) {
    const std::int64_t player = state::turnOrder[slot];
    const bool active = humanActive && player == state::human;
    view::drawPlayerBox(player, active ? view::playerActive : view::playerWaiting);
  }
  view::drawTurnNumber();
}

std::string firstDifference(const std::vector<std::uint32_t>& a,
                            const std::vector<std::uint32_t>& b) {
  // Only these rectangles are compared; pixels elsewhere may differ without being reported.
  static constexpr view::Rect regions[] = {view::boardArea, view::playerPanel,
                                           view::turnNumberBox.outer};
  for (const view::Rect& region : regions) {
    for (std::int64_t y = region.y; y < region.y + region.height; ++y) {
      for (std::int64_t x = region.x; x < region.x + region.width; ++x) {
        // Both vectors must hold the whole Screen in row-major order: pixel (x, y) sits at y *
        // screenWidth + x.
        const auto i = static_cast<std::size_t>(y * platform::screenWidth + x);
        if (a[i] != b[i]) return std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return {};
}

}  // namespace testing_support
