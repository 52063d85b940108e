// Drawing outside the board: backdrop, player boxes, action and Done buttons, turn number, footer.
#include "view/panel.h"

#include <string>

#include "platform/platform.h"
#include "state/tables.h"
#include "view/layout.h"
#include "view/palette.h"
#include "view/resources.h"

namespace view {

const std::string_view creditText = "Freie Software";

namespace {

// The button's label names the action and its price in gold.
std::string actionLabel(std::int64_t action) {
  // A kind whose cost is 30 gives a label of its name followed by " 30".
  const state::ActionKind& kind = state::actionKind(action);
  return std::string(kind.name) + " " + std::to_string(kind.cost);
}

// The black rim the inner fill leaves uncovered is the box's frame.
void drawFramedBox(const FramedBox& box, std::int64_t innerColour) {
  // The black fill must come first; drawing it second would cover the inner colour.
  fillRect(box.outer, colour(colourBlack));
  fillRect(box.inner, innerColour);
}

// The black copy goes down first so the yellow text lands on top of it, and the caller chooses the
// offset between the two.
void drawShadowedText(Point at, Point shadow, std::string_view text) {
  platform::drawText(shadow.x, shadow.y, text, colour(colourBlack));
  platform::drawText(at.x, at.y, text, colour(colourYellow));
}

}  // namespace

void fillRect(const Rect& box, std::int64_t rgb) {
  platform::fillBox(box.x, box.y, box.width, box.height, rgb);
}

void drawPlayerBox(std::int64_t player, std::int64_t style) {
  const state::PlayerRecord& record = state::players[player];
  std::int64_t row = record.turnSlot;
  // A turn slot above eliminatedMark marks an eliminated player. For example, slot eliminatedMark
  // + 2 draws in row 2 in the eliminated style, whatever style the caller passed.
  if (row > state::eliminatedMark) {
    row -= state::eliminatedMark;
    style = playerEliminated;
  }
  // The text reads, for example, "Name (120/15)", with gold first and round income after the
  // slash.
  const std::string text = std::string(state::playerNames[player]) + " (" +
                           std::to_string(record.gold) + "/" + std::to_string(record.roundIncome) +
                           ")";
  const std::int64_t boxColour = colour(record.colourIndex);
  // Styles other than waiting and active, including eliminated, keep the text in the player's own
  // colour, the same colour as the box fill.
  std::int64_t textColour = boxColour;
  if (style == playerWaiting) {
    textColour = colour(colourGrey);
  } else if (style == playerActive) {
    textColour = colour(colourYellow);
  }
  const std::int64_t y0 = playerRowY(row);
  // Each routine opens its own block on the screen and presents it at the end, so every call shows
  // at once.
  platform::beginDraw(platform::screen);
  platform::fillBox(panelX, y0 + boxInset, boxWidth, boxHeight, boxColour);
  platform::setFont(fontPanel);
  platform::drawText(playerTextX, y0 + textDy, text, textColour);
  platform::endDraw();
  platform::present();
}

void drawActionButton(std::int64_t action, std::int64_t style) {
  // With actionNone nothing is drawn and no block is opened.
  if (action == state::actionNone) {
    return;
  }
  const std::int64_t y = actionRowY(action);
  const bool selected = style == buttonSelected;
  platform::beginDraw(platform::screen);
  // Selection swaps the roles: the fill takes the normal label colour and the label turns yellow.
  platform::fillBox(panelX, y + boxInset, boxWidth, boxHeight,
                    colour(selected ? colourButtonLabel : colourButton));
  platform::setFont(fontPanel);
  platform::drawText(actionLabelX, y + textDy, actionLabel(action),
                     colour(selected ? colourYellow : colourButtonLabel));
  platform::endDraw();
  platform::present();
}

void drawDoneButton(std::int64_t style) {
  platform::beginDraw(platform::screen);
  // Both pictures are made ahead of time by prepareImages.
  platform::drawImage(style == doneLit ? imageDoneLit : imageDoneNormal, doneButton.x,
                      doneButton.y);
  platform::endDraw();
  platform::present();
}

void drawTurnNumber() {
  const std::string text = "Zug Nr. " + std::to_string(state::gameState.turnNumber);
  platform::beginDraw(platform::screen);
  drawFramedBox(turnNumberBox, colour(colourTurnBox));
  platform::setFont(fontPanel);
  drawShadowedText(turnNumberText, turnNumberShadow, text);
  platform::endDraw();
  platform::present();
}

void drawBackdrop() {
  platform::beginDraw(platform::screen);
  platform::drawImage(imageBackdrop, 0, 0);
  platform::endDraw();
  platform::present();
}

void drawFooter() {
  platform::beginDraw(platform::screen);
  // The title, message and credit boxes all share the footer colour.
  drawFramedBox(titleBox, colour(colourFooter));
  drawFramedBox(messageBox, colour(colourFooter));
  drawFramedBox(creditBox, colour(colourFooter));
  platform::setFont(fontPanel);
  drawShadowedText(titleText, titleShadow, "TERRANOX");
  drawShadowedText(creditTextAt, creditShadow, creditText);
  platform::endDraw();
  platform::present();
}

void showMessage(std::string_view text) {
  platform::beginDraw(platform::screen);
  drawFramedBox(messageBox, colour(colourMessage));
  platform::setFont(fontPanel);
  // Measured, not drawn: a copy drawn to measure a long text would run into the right footer box.
  const std::int64_t x = messageCentreX - platform::textWidth(text) / 2;
  // The shadow sits one pixel below the text.
  drawShadowedText({x, messageY}, {x, messageY + 1}, text);
  platform::endDraw();
  platform::present();
}

void clearMessageLine() {
  // drawFooter repaints all three footer boxes with the title and credit, then the message box is
  // filled once more in the footer colour within a block of its own.
  drawFooter();
  platform::beginDraw(platform::screen);
  drawFramedBox(messageBox, colour(colourFooter));
  platform::endDraw();
  platform::present();
}

}  // namespace view
