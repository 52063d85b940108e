// Drawing the board: the sea, land tiles, cell marks, flashes and the empty play screen.
#pragma once

#include <cstdint>

namespace view {

void drawTile(std::int64_t column, std::int64_t row);
void drawCell(std::int64_t column, std::int64_t row);
// Whose flash it is: the human player's attacks flash at their own pace; the computer
// players' attacks and the accounting's events follow the tempo the player has chosen.
enum class Flash { own, atTempo };

void blinkCell(std::int64_t column, std::int64_t row, Flash flash);
void drawBoard();

}  // namespace view
