// Drawing the board: tiles, cell marks and letters, the flash of a cell, the empty play screen.
#include "view/board.h"

#include <string_view>

#include "platform/platform.h"
#include "state/tables.h"
#include "view/layout.h"
#include "view/palette.h"
#include "view/panel.h"
#include "view/resources.h"

namespace view {

namespace {

// Three rounds of two 100 ms phases: 600 ms of pauses per blink.
constexpr std::int64_t flashes = 3;
constexpr std::int64_t flashPhaseMs = 100;

// One of a cell's two marks: an optional filled box and an optional letter in its own colour.
struct Mark {
  bool box = false;
  std::string_view letter;
  std::int64_t letterColour = 0;
};

void drawMarkBox(const Mark& mark, Point at, std::int64_t boxColour) {
  if (mark.box) {
    // Both boxes take the caller's colour, so the blink colours can override them together.
    platform::fillBox(at.x, at.y, markWidth, markHeight, boxColour);
  }
}

// The black copy one pixel to the left keeps a white or yellow letter readable on a pale box.
void drawMarkLetter(const Mark& mark, Point at) {
  // An empty letter draws neither the letter nor its shadow.
  if (!mark.letter.empty()) {
    platform::drawText(at.x + letterDx - 1, at.y, mark.letter, colour(colourBlack));
    platform::drawText(at.x + letterDx, at.y, mark.letter, mark.letterColour);
  }
}

}  // namespace

void drawTile(std::int64_t column, std::int64_t row) {
  platform::beginDraw(platform::screen);
  platform::blendImage(state::board[column][row].terrain, cellX(column), cellY(row));
  platform::endDraw();
  platform::present();
}

void drawCell(std::int64_t column, std::int64_t row) {
  const state::Cell& cell = state::board[column][row];
  Mark left;
  Mark right;
  std::int64_t boxColour = colour(colourFreeMine);
  if (cell.owner == 0) {
    // Forts and cities of land nobody holds are not shown.
    if (cell.goldMine > 0) {
      // An unheld gold mine shows only its left box, in the free-mine colour.
      left = {true, "G", colour(colourYellow)};
    }
  } else {
    // A held cell shows both boxes in its owner's colour, even when they carry no letter.
    boxColour = colour(state::players[cell.owner].colourIndex);
    left.box = true;
    right.box = true;
    // A city takes the left letter ahead of a gold mine.
    if (cell.city > 0) {
      left.letter = "C";
      left.letterColour = colour(colourWhite);
    } else if (cell.goldMine > 0) {
      left.letter = "G";
      left.letterColour = colour(colourYellow);
    }
    if (cell.fort > 0) {
      right.letter = "F";
      right.letterColour = colour(colourWhite);
    }
  }
  // The opaque middle of the tile wipes out whatever marks the cell showed before.
  drawTile(column, row);
  // The blink flags override the box colour after the tile is drawn; blinkB is tested last, so
  // grey wins if both are set.
  if (state::gameState.blinkA > 0) {
    boxColour = colour(colourBlinkRed);
    left.box = right.box = true;
  }
  if (state::gameState.blinkB > 0) {
    boxColour = colour(colourGrey);
    left.box = right.box = true;
  }

  const Point leftBox{cellX(column) + leftMark.x, cellY(row) + leftMark.y};
  const Point rightBox{cellX(column) + rightMark.x, cellY(row) + rightMark.y};
  platform::beginDraw(platform::screen);
  drawMarkBox(left, leftBox, boxColour);
  drawMarkBox(right, rightBox, boxColour);
  // The font must be set before the letters are drawn.
  platform::setFont(fontLetter);
  drawMarkLetter(left, leftBox);
  drawMarkLetter(right, rightBox);
  platform::endDraw();
  platform::present();
}

void blinkCell(std::int64_t column, std::int64_t row, Flash flash) {
  // Both pauses take milliseconds; only the atTempo one follows the chosen tempo.
  const auto pause = flash == Flash::atTempo ? platform::sleepAtTempo : platform::sleepMs;
  for (std::int64_t phase = 0; phase < flashes; ++phase) {
    // drawCell reads blinkA and blinkB as shared state, so each one is cleared right after its
    // frame; a flag left set would colour every later drawCell.
    state::gameState.blinkA = 1;
    drawCell(column, row);
    pause(flashPhaseMs);
    state::gameState.blinkA = 0;
    state::gameState.blinkB = 1;
    drawCell(column, row);
    pause(flashPhaseMs);
    state::gameState.blinkB = 0;
  }
  // A last draw with both flags clear restores the cell's normal marks.
  drawCell(column, row);
}

// Paints the empty play screen: background, sea, blank panels, then the Done button and every
// action button in their normal look, with no tiles or marks.
void drawBoard() {
  platform::clearScreen(colour(colourBlack));
  drawBackdrop();
  drawFooter();
  platform::beginDraw(platform::screen);
  fillRect(boardArea, colour(colourBlack));
  platform::drawImage(imageSea, seaAt.x, seaAt.y);
  fillRect(playerPanel, colour(colourBlack));
  fillRect(actionPanel, colour(colourBlack));
  platform::endDraw();
  platform::present();
  drawDoneButton(doneNormal);
  for (const state::ActionKind& kind : state::actionKinds)
    drawActionButton(kind.action, buttonNormal);
}

}  // namespace view
