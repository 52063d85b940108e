// Input mapping: window events to key and command codes, waiting for a key.
#include "input/events.h"

#include "state/tables.h"

namespace input {

using state::clientHeight;
using state::clientWidth;
using state::keyCode;
using state::panelCode;

namespace {

// Maps window events onto the shared keyCode and gameState. In modeDrop every code is discarded
// after mapping, while Esc or a close request still aborts the game. waitForKey loops on
// takeEventOrPause in modeKeep until keyCode turns positive.
constexpr std::int64_t idlePauseMs = 5;

}  // namespace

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
      state::gameState.result = state::resultAborted;
      keyCode = commandClose;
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
      // A press becomes commandBase plus the panel region recorded in panelCode.
      keyCode = panelCode + commandBase;
      if (mode == modeDrop) keyCode = 0;
      break;
    case EventKind::rightPressed:
      keyCode = panelCode + commandBase;
      if (mode == modeDrop) keyCode = 0;
      // In modeDrop keyCode is already 0 here, so a right-click on the board sets autoAttack only
      // in modeKeep, and only with navy or army selected.
      if (keyCode == commandBoard && (state::gameState.selectedAction == state::actionNavy ||
                                      state::gameState.selectedAction == state::actionArmy)) {
        state::gameState.autoAttack = 1;
      }
      break;
    case EventKind::keyReleased:
      keyCode = platform::eventKey();
      break;
    case EventKind::minimised:
    case EventKind::other:
      break;
  }
  // Checked before the drop, so Esc aborts in either mode.
  if (keyCode == keyEsc) state::gameState.result = state::resultAborted;
  if (mode == modeDrop) keyCode = 0;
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
    // Blocks only while no code is set; a code already present is handled in one pass.
    if (keyCode <= 0) platform::awaitEvent();
    takeEventOrPause(modeKeep);
  } while (keyCode <= 0);
}

void waitForNewKey() {
  keyCode = 0;
  waitForKey();
}

}  // namespace input
