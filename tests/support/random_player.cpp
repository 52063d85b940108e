// A random-input player for whole games on the headless back end.
#include "support/random_player.h"

#include <algorithm>

#include "input/events.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "state/tables.h"
#include "support/invariants.h"
#include "support/keys.h"
#include "view/layout.h"

namespace testing_support {

// Every later idle poll of the headless back end runs onIdle on this object, so the player must
// outlive the game it drives.
void RandomPlayer::install() {
  headless::setIdleHook([this] { onIdle(); });
}

// Both bounds are inclusive. Each call advances random_, so the order of the calls decides which
// game a seed plays.
std::int64_t RandomPlayer::pick(std::int64_t min, std::int64_t max) {
  return std::uniform_int_distribution<std::int64_t>(min, max)(random_);
}

void RandomPlayer::onIdle() {
  const auto& play = state::gameState;
  // Only the first violation is kept: once violation_ is set, the tables are not checked again.
  // The check also waits until turnOrder holds accountingSlot at that same index.
  if (violation_.empty() && state::turnOrder[state::accountingSlot] == state::accountingSlot) {
    violation_ = tableViolations();
  }
  longestGame_ = std::max(longestGame_, play.turnNumber);

  const auto& texts = headless::texts();
  // last is empty until a message has been shown.
  const std::string& last = texts.empty() ? std::string() : texts.back().text;
  if (last == "Neustart ? <J>/<N>") {
    // Mostly end the program, now and then play another game.
    headless::pushKey(pick(0, 3) == 0 ? input::keyJ : keyN);
    ++events_;
    return;
  }
  // atStartPrompt_ stays true while the start prompt is the latest text, so repeated polls at one
  // prompt count its game only once. Any other text clears it for the next game.
  if (last == "Jetzt geht's los <Taste druecken>" && !atStartPrompt_) {
    atStartPrompt_ = true;
    ++games_;
  } else if (last != "Jetzt geht's los <Taste druecken>") {
    atStartPrompt_ = false;
  }
  // One poll in four sends nothing.
  if (pick(0, 3) == 0) return;  // an idle pass now and then
  sendEvent();
}

void RandomPlayer::sendEvent() {
  using platform::EventKind;
  // The order is part of what a seed plays.
  static constexpr std::int64_t keys[] = {
      input::keyA,    input::keyS,    input::keyY,     input::keyUp,
      input::keyDown, input::keyLeft, input::keyRight, input::keyJ,
      keyN,           keySpace,       keyEnter,        key0,
      keyZ,           keyF1};
  ++events_;
  // The roll splits 1000 ways: 0–1 Esc, 2 close request, 3–7 a window change, 8–249 a key, 250–449
  // a move, 450–649 a left press, 650–749 a right press, 750–899 a move onto Done, and the rest
  // another event.
  const std::int64_t roll = pick(0, 999);
  if (roll < 2) {
    headless::pushKey(input::keyEsc);
  } else if (roll < 3) {
    headless::pushEvent(EventKind::closeRequested);
    // The flag is sticky: once a close was sent with games_ at 0, it stays set.
    closedBeforeAGame_ = closedBeforeAGame_ || games_ == 0;
  } else if (roll < 8) {
    switch (pick(0, 3)) {
      case 0:
        headless::pushEvent(EventKind::minimised);
        break;
      case 1:
        headless::pushMaximise(pick(1281, 2560), pick(721, 1440));
        break;
      case 2:
        headless::pushRestore();
        break;
      default:
        headless::pushEvent(EventKind::resized);
        break;
    }
  } else if (roll < 250) {
    // With 14 keys the index runs from 0 to 13.
    headless::pushKey(keys[pick(0, std::size(keys) - 1)]);
  } else if (roll < 450) {
    // Anywhere on the window, the side panel included, or outside it.
    if (pick(0, 19) == 0) {
      // One move in twenty goes to (-1, -1), off the window.
      headless::pushMove(-1, -1);
    } else {
      headless::pushMove(pick(0, platform::windowWidth() - 1),
                         pick(0, platform::windowHeight() - 1));
    }
  } else if (roll < 650) {
    headless::pushEvent(EventKind::leftPressed);
  } else if (roll < 750) {
    headless::pushEvent(EventKind::rightPressed);
  } else if (roll < 900) {
    // With done.x 100 and width 50, x runs from 101 to 149, leaving out the border columns.
    const view::Rect& done = view::doneButton;  // strictly inside, where a press hits it
    headless::pushMove(pick(done.x + 1, done.x + done.width - 1),
                       pick(done.y + 1, done.y + done.height - 1));
  } else {
    headless::pushEvent(EventKind::other);
  }
}

}  // namespace testing_support
