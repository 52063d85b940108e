// The Screen layout in Screen pixels: the board grid, the side panel, the footer and the help page,
// and the hit-testing of the board and the panel against it.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "state/tables.h"

namespace view {

struct Point {
  std::int64_t x;
  std::int64_t y;
};

struct Rect {
  std::int64_t x;
  std::int64_t y;
  std::int64_t width;
  std::int64_t height;
};

// The outer box is filled black and the inner one over it in the box's colour: the rim the inner
// box leaves uncovered is the frame.
struct FramedBox {
  Rect outer;
  Rect inner;
};

// Everything above the footer; the side panel starts where the board area ends.
constexpr std::int64_t footerTop = 688;
constexpr std::int64_t panelX = 1100;

// The board area is black; the sea picture leaves a black border of 3 pixels around it.
constexpr Rect boardArea{0, 0, panelX, footerTop};
constexpr Point seaAt{3, 3};

// The grid: cell (column, row) is the square of cellSize pixels at (cellX(column), cellY(row)).
// The cells touch, so the grid of 11 x 7 cells spans x 27..1071, y 12..676.
constexpr std::int64_t cellSize = 95;
constexpr Point gridOrigin{27, 12};  // the top-left corner of cell (1, 1)

constexpr std::int64_t cellX(std::int64_t column) { return gridOrigin.x + cellSize * (column - 1); }
constexpr std::int64_t cellY(std::int64_t row) { return gridOrigin.y + cellSize * (row - 1); }

// The two mark boxes of a cell, from its top-left corner; a box's letter stands letterDx into it,
// with its black shadow one pixel further left.
constexpr Point leftMark{20, 30};
constexpr Point rightMark{50, 30};
constexpr std::int64_t markWidth = 25;
constexpr std::int64_t markHeight = 35;
constexpr std::int64_t letterDx = 2;

// The side panel: the player boxes and the action buttons stand in rows of rowPitch pixels, each
// row holding a box of boxWidth x boxHeight boxInset below its top and a text textDy below it.
constexpr std::int64_t panelWidth = platform::screenWidth - panelX;
constexpr std::int64_t rowPitch = 50;
constexpr std::int64_t boxInset = 3;
constexpr std::int64_t boxWidth = 177;
constexpr std::int64_t boxHeight = 47;
constexpr std::int64_t textDy = 12;

// The black panel behind the four player boxes; the box of turn slot s stands in row s.
constexpr Rect playerPanel{panelX, 0, panelWidth, 203};
constexpr std::int64_t playerTextX = 1108;
constexpr std::int64_t playerRowY(std::int64_t slot) {
  return playerPanel.y + rowPitch * (slot - 1);
}

// The black panel behind the action buttons, one row per ActionCode from City to Army. A press
// hits a button strictly inside its row, so the rows' boundaries belong to no button.
constexpr Rect actionPanel{panelX, 370, panelWidth, 203};
constexpr std::int64_t actionLabelX = 1145;
constexpr std::int64_t actionRowY(std::int64_t action) {
  return actionPanel.y + rowPitch * (action - state::actionCity);
}

constexpr FramedBox turnNumberBox{{panelX, 580, panelWidth, 50}, {panelX, 583, boxWidth, 44}};
constexpr Point turnNumberText{1121, 589};
constexpr Point turnNumberShadow{1120, 590};

// The Done button's picture; a press hits it strictly inside its edges, like an action button.
// The picture holds a box like a button's, its word at doneTextAt from the picture's corner.
constexpr Rect doneButton{panelX, 638, panelWidth, 50};
constexpr Point doneTextAt{40, 8};

// The footer: title, message line and credit text, each in a framed box.
constexpr FramedBox titleBox{{0, footerTop, 240, 32}, {3, 691, 237, 26}};
constexpr FramedBox messageBox{{240, footerTop, 800, 32}, {243, 691, 797, 26}};
constexpr FramedBox creditBox{{1040, footerTop, 240, 32}, {1043, 691, 234, 26}};
constexpr Point titleText{14, footerTop};
constexpr Point titleShadow{15, footerTop + 1};
constexpr Point creditTextAt{1054, footerTop};
constexpr Point creditShadow{1055, footerTop + 1};
// A message is centred on messageCentreX; its shadow lies one pixel below it.
constexpr std::int64_t messageCentreX = 640;
constexpr std::int64_t messageY = 690;

// A help page covers everything above the footer; line i of the page (1..26) stands at
// (helpLineX, helpLineY(i)).
constexpr Rect helpPage{0, 0, platform::screenWidth, footerTop};
constexpr std::int64_t helpLineX = 25;
constexpr std::int64_t helpLineY(std::int64_t line) { return 25 * line - 5; }

// The side-panel region (a panel code) under a Screen position: the board left of the panel,
// an action button or the Done button strictly inside its row, nothing on the panel's edge.
std::int64_t panelHit(std::int64_t x, std::int64_t y);

// The cell under a Screen position, truncated toward zero: x -67..121 gives column 1.
state::CellPosition cellAt(std::int64_t x, std::int64_t y);

}  // namespace view
