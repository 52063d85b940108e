// The human player's turn: one event per pass, actions by keys or buttons, board actions, Done.
#include "flow/human_turn.h"

#include <cstdint>

#include "game/actions.h"
#include "input/events.h"
#include "platform/platform.h"
#include "state/input_state.h"
#include "state/tables.h"
#include "view/layout.h"
#include "view/panel.h"

namespace flow {

namespace {

constexpr std::int64_t doneFlashMs = 120;
constexpr std::int64_t donePauseMs = 500;

// Window pixels to Screen pixels: the quotient first, in double precision,
// then truncated toward zero (a cursor at -1 outside the window gives -1 or 0).
std::int64_t scaled(std::int64_t windowPosition, std::int64_t logicalSize,
                    std::int64_t clientSize) {
  if (clientSize <= 0) clientSize = logicalSize;
  const double factor = static_cast<double>(logicalSize) / static_cast<double>(clientSize);
  return static_cast<std::int64_t>(factor * static_cast<double>(windowPosition));
}

void select(std::int64_t action) {
  auto& play = state::gameState;
  view::drawActionButton(play.selectedAction, view::buttonNormal);
  play.selectedAction = action;
  play.autoAttack = 0;
  view::drawActionButton(play.selectedAction, view::buttonSelected);
}

// The actions cycle City, Navy, Fort, Army in button order and wrap at both ends;
// from no selection, "previous" gives Army and "next" gives City.
std::int64_t previousAction(std::int64_t action) {
  return action - 1 < state::actionCity ? state::actionArmy : action - 1;
}
std::int64_t nextAction(std::int64_t action) {
  const std::int64_t next = action + 1;
  return next < state::actionCity || next > state::actionArmy ? state::actionCity : next;
}

void endTurn() {
  auto& play = state::gameState;
  view::drawDoneButton(view::doneLit);
  platform::sleepMs(doneFlashMs);
  view::drawDoneButton(view::doneNormal);
  if (play.selectedAction > 0) {
    view::drawActionButton(play.selectedAction, view::buttonNormal);
    play.selectedAction = state::actionNone;
    play.autoAttack = 0;
  }
  view::drawPlayerBox(state::human, view::playerWaiting);
  platform::sleepMs(donePauseMs);
  ++play.currentSlot;
}

// One pass of the turn; true when it ends the turn. The cursor and the cell under it are
// sampled before the event, as a press refers to the place it was made at.
bool turnPass() {
  using input::commandBase;
  using state::keyCode;
  auto& play = state::gameState;
  platform::present();
  // Nothing happens until the player acts, except a running repeated attack.
  if (play.autoAttack == 0) platform::awaitEvent();
  keyCode = 0;
  state::panelCode = 0;
  state::cursorX = scaled(platform::mouseX(), platform::screenWidth, state::clientWidth);
  state::cursorY = scaled(platform::mouseY(), platform::screenHeight, state::clientHeight);
  state::panelCode = view::panelHit(state::cursorX, state::cursorY);
  const state::CellPosition cell = view::cellAt(state::cursorX, state::cursorY);

  input::takeEventOrPause(input::modeKeep);

  if (keyCode == input::keyA || keyCode == input::keyUp) {
    select(previousAction(play.selectedAction));
  }
  if (keyCode == input::keyY || keyCode == input::keyDown || keyCode == input::keyS) {
    select(nextAction(play.selectedAction));
  }
  // A running repeated attack takes over every pass, whatever was pressed.
  if (play.autoAttack == 1) keyCode = input::commandBoard;
  if (keyCode == input::commandBoard) game::executeAction(cell);
  bool over = false;
  if (keyCode == input::commandDone) {
    endTurn();
    over = true;
  }
  if (keyCode >= commandBase + state::actionCity && keyCode <= commandBase + state::actionArmy) {
    select(keyCode - commandBase);
  }
  return over || play.result == state::resultAborted;
}

}  // namespace

void humanTurn() {
  auto& play = state::gameState;
  view::showMessage("Du bist dran");
  view::drawPlayerBox(state::human, view::playerActive);
  if (state::players[state::human].turnSlot > state::eliminatedMark) {
    ++play.currentSlot;
    return;
  }
  while (!turnPass()) {
  }
}

}  // namespace flow
