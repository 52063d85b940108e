// Input mapping: window events to key and command codes, the side-panel regions, waiting for a key.
#include "flow/input.h"

#include "game/tables.h"
#include "view/layout.h"

namespace flow {

namespace {

constexpr std::int64_t idlePauseMs = 5;

}  // namespace

std::int64_t keyCode = 0;
std::int64_t panelCode = 0;
std::int64_t cursorX = 0;
std::int64_t cursorY = 0;
std::int64_t clientWidth = 0;
std::int64_t clientHeight = 0;

void resetInput() {
  keyCode = 0;
  panelCode = 0;
  cursorX = 0;
  cursorY = 0;
  clientWidth = 0;
  clientHeight = 0;
}

void recordClientSize() {
  const std::int64_t height = platform::windowHeight();
  const std::int64_t width = platform::windowWidth();
  if (height > 0) clientHeight = height;
  if (width > 0) clientWidth = width;
}

void handleEvent(std::int64_t mode, const platform::Event& event) {
  using platform::EventKind;
  switch (event.kind) {
    case EventKind::closeRequested:
      game::gameState.result = game::resultAborted;
      break;
    case EventKind::maximised:
    case EventKind::resized:
      recordClientSize();
      break;
    case EventKind::restored:
      // The window cannot be resized by the user, so "normal" is the opening size.
      clientHeight = platform::screenHeight;
      clientWidth = platform::screenWidth;
      break;
    case EventKind::leftPressed:
      keyCode = panelCode + commandBase;
      if (mode == modeDrop) keyCode = 0;
      break;
    case EventKind::rightPressed:
      keyCode = panelCode + commandBase;
      if (mode == modeDrop) keyCode = 0;
      if (keyCode == commandBoard && (game::gameState.selectedAction == game::actionNavy ||
                                      game::gameState.selectedAction == game::actionArmy)) {
        game::gameState.autoAttack = 1;
      }
      break;
    case EventKind::keyReleased:
      keyCode = platform::eventKey();
      break;
    case EventKind::minimised:
    case EventKind::other:
      break;
  }
  if (keyCode == keyEsc) game::gameState.result = game::resultAborted;
  if (mode == modeDrop) keyCode = 0;
}

// A button is hit strictly inside the row it is drawn in, so the rows' boundaries hit nothing.
// The region code of an action button is its ActionCode.
std::int64_t panelHit() {
  if (cursorX < view::panelX) return panelBoard;
  if (cursorX == view::panelX) return panelNone;
  const auto inside = [](std::int64_t top, std::int64_t height) {
    return cursorY > top && cursorY < top + height;
  };
  for (const game::ActionKind& kind : game::actionKinds) {
    if (inside(view::actionRowY(kind.action), view::rowPitch)) return kind.action;
  }
  if (inside(view::doneButton.y, view::doneButton.height)) return panelDone;
  return panelNone;
}

void takeEventOrPause(std::int64_t mode) {
  platform::Event event;
  if (platform::pollEvent(event)) {
    handleEvent(mode, event);
  } else {
    platform::sleepMs(idlePauseMs);
  }
}

void waitForKey() {
  do {
    takeEventOrPause(modeKeep);
  } while (keyCode <= 0);
}

void waitForNewKey() {
  keyCode = 0;
  waitForKey();
}

}  // namespace flow
