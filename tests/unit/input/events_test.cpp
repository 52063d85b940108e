// Input mapping: events to codes in both modes, waiting for a key.
#include "input/events.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "state/input_state.h"
#include "state/tables.h"
#include "support/keys.h"

namespace {

using platform::EventKind;

// Gives each test an empty event script and fresh tables and input state. Cases inside a test
// reset the fields they check themselves.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::reset();
    state::resetTables();
    state::resetInput();
  }

  // Takes one scripted event through the back end, as the game does, and maps it.
  void takeAndHandle(std::int64_t mode) {
    // The back end hands out the next scripted event. If none is left, the ASSERT ends only this
    // helper, so handleEvent is not called and the test goes on to its own checks.
    platform::Event event;
    ASSERT_TRUE(platform::pollEvent(event));
    input::handleEvent(mode, event);
  }
};

// One row per scripted event: its kind and key, the mode given to handleEvent, and the panelCode
// and selectedAction set beforehand. The remaining fields are the expected keyCode, result,
// autoAttack and client size.
struct EventCase {
  const char* name;
  EventKind kind;
  std::int64_t key;
  std::int64_t mode;
  std::int64_t panelCode;
  std::int64_t selectedAction;
  std::int64_t keyCode;  // expected afterwards
  std::int64_t result;
  std::int64_t autoAttack;
  std::int64_t clientWidth;
  std::int64_t clientHeight;
};

// Mode 2 keeps the code an event maps to, and mode 1 drops it. Close maps to 1000 and sets result
// 9 in both modes. A right click on the board turns on autoAttack only when the selected action is
// 5 or 3. Only maximise and resize take the window's 1920 x 1050.
TEST_F(InputTest, EventsMapToCodesAndStateInBothModes) {
  // Before each case the client is recorded as 1280 x 720 and the window reports 1920 x 1050.
  const EventCase cases[] = {
      {"close keep", EventKind::closeRequested, 0, 2, 9, 5, 1000, 9, 0, 1280, 720},
      {"close drop", EventKind::closeRequested, 0, 1, 9, 5, 0, 9, 0, 1280, 720},
      {"minimise", EventKind::minimised, 0, 2, 9, 0, 0, 0, 0, 1280, 720},
      {"maximise keep", EventKind::maximised, 0, 2, 9, 0, 0, 0, 0, 1920, 1050},
      {"maximise drop", EventKind::maximised, 0, 1, 9, 0, 0, 0, 0, 1920, 1050},
      {"restore", EventKind::restored, 0, 2, 9, 0, 0, 0, 0, 1280, 720},
      {"forced resize", EventKind::resized, 0, 2, 9, 0, 0, 0, 0, 1920, 1050},
      {"left board keep", EventKind::leftPressed, 0, 2, 9, 5, 999, 0, 0, 1280, 720},
      {"left board drop", EventKind::leftPressed, 0, 1, 9, 5, 0, 0, 0, 1280, 720},
      {"left panel button", EventKind::leftPressed, 0, 2, 3, 0, 993, 0, 0, 1280, 720},
      {"left done", EventKind::leftPressed, 0, 2, 8, 2, 998, 0, 0, 1280, 720},
      {"left panel gap", EventKind::leftPressed, 0, 2, 0, 2, 990, 0, 0, 1280, 720},
      {"right board army", EventKind::rightPressed, 0, 2, 9, 5, 999, 0, 1, 1280, 720},
      {"right board navy", EventKind::rightPressed, 0, 2, 9, 3, 999, 0, 1, 1280, 720},
      {"right board fort", EventKind::rightPressed, 0, 2, 9, 4, 999, 0, 0, 1280, 720},
      {"right board city", EventKind::rightPressed, 0, 2, 9, 2, 999, 0, 0, 1280, 720},
      {"right board none", EventKind::rightPressed, 0, 2, 9, 0, 999, 0, 0, 1280, 720},
      {"right panel army", EventKind::rightPressed, 0, 2, 5, 5, 995, 0, 0, 1280, 720},
      {"right board drop", EventKind::rightPressed, 0, 1, 9, 5, 0, 0, 0, 1280, 720},
      {"key keep", EventKind::keyReleased, input::keyJ, 2, 9, 0, input::keyJ, 0, 0, 1280, 720},
      {"key drop", EventKind::keyReleased, input::keyA, 1, 9, 0, 0, 0, 0, 1280, 720},
      {"esc keep", EventKind::keyReleased, input::keyEsc, 2, 9, 0, input::keyEsc, 9, 0, 1280, 720},
      {"esc drop", EventKind::keyReleased, input::keyEsc, 1, 9, 0, 0, 9, 0, 1280, 720},
      {"other", EventKind::other, 0, 2, 9, 5, 0, 0, 0, 1280, 720},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a default GameState, so a result or autoAttack set by an earlier case
    // cannot leak into this one.
    state::gameState = state::GameState{};
    state::gameState.selectedAction = c.selectedAction;
    state::keyCode = 0;
    state::panelCode = c.panelCode;
    state::clientWidth = 1280;
    state::clientHeight = 720;
    // The window size differs from the recorded one, so any event that reads it shows up as a
    // changed clientWidth and clientHeight.
    headless::setClientSize(1920, 1050);
    headless::pushEvent(c.kind, c.key);
    takeAndHandle(c.mode);
    EXPECT_EQ(state::keyCode, c.keyCode);
    EXPECT_EQ(state::gameState.result, c.result);
    EXPECT_EQ(state::gameState.autoAttack, c.autoAttack);
    EXPECT_EQ(state::clientWidth, c.clientWidth);
    EXPECT_EQ(state::clientHeight, c.clientHeight);
  }
}

// A window reporting 0 x 0 on maximise leaves the recorded size untouched.
TEST_F(InputTest, SizeReadWhileMinimisedKeepsTheLastValidSize) {
  state::clientWidth = 1920;
  state::clientHeight = 1050;
  headless::setClientSize(0, 0);
  headless::pushEvent(EventKind::maximised);
  takeAndHandle(input::modeKeep);
  EXPECT_EQ(state::clientWidth, 1920);
  EXPECT_EQ(state::clientHeight, 1050);
}

// The minimise, maximise, restore and move events are consumed without ending the wait. The first
// key press ends it and leaves the second key queued for the next call.
TEST_F(InputTest, WaitForKeyEndsOnlyOnKeyPressOrCloseRequest) {
  headless::pushEvent(EventKind::minimised);
  headless::pushMaximise(1920, 1050);
  headless::pushRestore();
  headless::pushMove(300, 300);
  headless::pushKey(testing_support::keyN);
  headless::pushKey(input::keyJ);
  input::waitForKey();
  EXPECT_EQ(state::keyCode, testing_support::keyN);
  EXPECT_EQ(state::gameState.result, state::resultRunning);
  EXPECT_EQ(headless::eventsLeft(), 1u);

  state::keyCode = 0;
  input::waitForKey();
  EXPECT_EQ(state::keyCode, input::keyJ);

  state::keyCode = 0;
  // A click only counts once panelCode marks the board, and it then gives 999.
  headless::pushClick(500, 300, true);
  state::panelCode = state::panelBoard;
  input::waitForKey();
  EXPECT_EQ(state::keyCode, 999);

  state::keyCode = 0;
  // A close request ends the wait with commandClose and sets the aborted result, leaving the
  // queued key unread.
  headless::pushEvent(EventKind::closeRequested);
  headless::pushKey(input::keyJ);
  input::waitForKey();
  EXPECT_EQ(state::keyCode, input::commandClose);
  EXPECT_EQ(state::gameState.result, state::resultAborted);
  EXPECT_EQ(headless::eventsLeft(), 1u);
}

// Once the script runs out, the back end throws ScriptEnded. No sleep is recorded before that,
// which shows the wait blocks on events instead of polling.
TEST_F(InputTest, WaitForKeyWithoutInputWaitsOnAsleep) {
  headless::pushEvent(EventKind::minimised);
  EXPECT_THROW(input::waitForKey(), headless::ScriptEnded);
  // No pass without an event: the wait sleeps until one comes, it does not poll.
  EXPECT_TRUE(headless::sleeps().empty());
}

// With a code already set, waitForKey makes a single pass. A queued key replaces that code; with
// nothing queued, the code stays and the pass sleeps 5 ms.
TEST_F(InputTest, WaitForKeyWithACodeAlreadySetReturnsAfterOnePass) {
  state::keyCode = input::keyA;
  headless::pushKey(testing_support::keyB);
  input::waitForKey();
  EXPECT_EQ(state::keyCode, testing_support::keyB);
  EXPECT_EQ(headless::eventsLeft(), 0u);

  state::keyCode = input::keyA;
  input::waitForKey();
  EXPECT_EQ(state::keyCode, input::keyA);
  EXPECT_EQ(headless::sleeps(), std::vector<std::int64_t>{5});
}

}  // namespace
