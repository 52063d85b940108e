// Fuzz target: whole program runs driven by the input, one window event per poll.
//
// Input: byte 0 makes start-up check 1, 2 or 3 fail when it is that number; bytes 1..4 seed the
// random source; every later step of the input is one window event, handed to the game when it
// polls. After every poll the game tables must hold their invariants and the round count its
// bound; at the end the exit code must be 0 and the platform released in its order. When the
// input runs out, Esc is pressed until the program ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "flow/game_loop.h"
#include "input/events.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "stages.h"
#include "state/tables.h"
#include "support/invariants.h"
#include "support/keys.h"
#include "view/layout.h"

namespace {

using platform::EventKind;

// A game longer than this does not end: the computer players decide a game well before.
constexpr std::int64_t roundBound = 400;
// Esc presses after the input: each ends one prompt, help page or game; a few suffice.
constexpr std::int64_t finishBound = 32;

using testing_support::key0, testing_support::keyEnter, testing_support::keyF1,
    testing_support::keyF10, testing_support::keyN, testing_support::keySpace,
    testing_support::keyZ;
// The game's keys and some it ignores; the order is the corpus's meaning of a key step.
constexpr std::int64_t keys[] = {input::keyEsc,  input::keyLeft, input::keyUp, input::keyRight,
                                 input::keyDown, input::keyA,    input::keyJ,  keyN,
                                 input::keyS,    input::keyY,    keySpace,     keyEnter,
                                 key0,           keyZ,           keyF1,        keyF10};

using view::Rect;
// The pixels of a button that a press hits: its row without the boundaries it shares.
constexpr Rect pressable(Rect row) { return {row.x + 1, row.y + 1, row.width - 1, row.height - 1}; }
constexpr Rect actionRow(std::int64_t action) {
  return pressable({view::panelX, view::actionRowY(action), view::panelWidth, view::rowPitch});
}
// The side panel's buttons in Screen pixels (City, Navy, Fort, Army, Done), then the cells.
constexpr Rect buttons[] = {actionRow(state::actionCity), actionRow(state::actionNavy),
                            actionRow(state::actionFort), actionRow(state::actionArmy),
                            pressable(view::doneButton)};
constexpr std::int64_t doneButton = 4;
constexpr Rect cell(std::int64_t column, std::int64_t row) {
  return {view::cellX(column), view::cellY(row), view::cellSize, view::cellSize};
}
constexpr std::int64_t targetCount = std::size(buttons) + state::playColumns * state::playRows;

// What the first byte of a step chooses, weighted toward what a player does most; Done ends
// every human turn, so it has a choice of its own.
enum class Choice {
  key,
  moveAnywhere,
  moveToTarget,
  clickTarget,
  clickDone,
  left,
  right,
  idle,
  other,
  close,
  minimise,
  maximise,
  restore,
  resize
};
constexpr Choice choices[] = {
    Choice::key,          Choice::key,          Choice::key,          Choice::key,
    Choice::moveAnywhere, Choice::moveAnywhere, Choice::moveAnywhere, Choice::moveToTarget,
    Choice::moveToTarget, Choice::moveToTarget, Choice::clickTarget,  Choice::clickTarget,
    Choice::clickTarget,  Choice::clickTarget,  Choice::clickTarget,  Choice::clickTarget,
    Choice::clickDone,    Choice::clickDone,    Choice::clickDone,    Choice::clickDone,
    Choice::left,         Choice::left,         Choice::right,        Choice::right,
    Choice::idle,         Choice::idle,         Choice::other,        Choice::close,
    Choice::minimise,     Choice::maximise,     Choice::restore,      Choice::resize};

// One scripted step: a window event, or a poll that finds none.
struct Step {
  enum class Kind { event, move, maximise, restore, resize, none } kind = Kind::none;
  EventKind event = EventKind::other;
  std::int64_t key = 0, x = 0, y = 0;

  // While a computer player or the accounting runs, only these change anything.
  bool actsOutsideHumanTurn() const {
    switch (kind) {
      case Kind::maximise:
      case Kind::restore:
      case Kind::resize:
        return true;
      case Kind::event:
        return event == EventKind::closeRequested || event == EventKind::minimised ||
               (event == EventKind::keyReleased && key == input::keyEsc);
      case Kind::move:
      case Kind::none:
        return false;
    }
    return false;
  }

  void push() const {
    switch (kind) {
      case Kind::event:
        headless::pushEvent(event, key);
        break;
      case Kind::move:
        headless::pushMove(x, y);
        break;
      case Kind::maximise:
        headless::pushMaximise(x, y);
        break;
      case Kind::restore:
        headless::pushRestore();
        break;
      case Kind::resize:
        headless::setClientSize(x, y);
        headless::pushEvent(EventKind::resized);
        break;
      case Kind::none:
        break;
    }
  }
};

Step eventStep(EventKind event, std::int64_t key = 0) {
  return {Step::Kind::event, event, key, 0, 0};
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_events: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

class Driver {
 public:
  Driver(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The idle hook: runs at every poll, as the script is never left with a step in it.
  void onPoll() {
    checkTables();
    if (pending_.empty()) decode();
    // Steps that would be dropped while the computer players move wait for a poll where they
    // count, so the input is not spent on passes that ignore it. A poll with a present since the
    // last one is such a pass; a prompt's later polls draw nothing, so a step held at a prompt
    // goes out on its next poll.
    const std::int64_t presents = headless::presentCount();
    const bool busy = presents != presentsAtLastPoll_;
    presentsAtLastPoll_ = presents;
    const bool humanPlays = state::turnOrder[state::gameState.currentSlot] == state::human;
    if (busy && !humanPlays && !pending_.front().actsOutsideHumanTurn()) return;
    pending_.front().push();
    pending_.pop_front();
  }

  // The program ended before the input ran out.
  bool endedByInput() const { return finishSteps_ == 0; }

 private:
  void checkTables() const {
    // The tables are consistent from the first new game on.
    if (state::turnOrder[5] == 5) {
      const std::string violation = testing_support::tableViolations();
      if (!violation.empty()) fail("table invariants: " + violation);
    }
    if (state::gameState.turnNumber > roundBound) {
      fail("round " + std::to_string(state::gameState.turnNumber) + " passes the bound");
    }
  }

  std::int64_t byte() { return position_ < size_ ? data_[position_++] : 0; }
  std::int64_t twoBytes() { return byte() << 8 | byte(); }

  // A position from -1 to well past the far edge of a client area of this size.
  std::int64_t anywhere(std::int64_t clientSize) {
    return twoBytes() % (std::max<std::int64_t>(clientSize, 0) + 129) - 1;
  }

  // A point of a button or cell, in window pixels at the recorded client size.
  Step aimedMove(std::int64_t target, std::int64_t offset) const {
    const auto t = static_cast<std::size_t>(target);
    const std::int64_t cellIndex = target - static_cast<std::int64_t>(std::size(buttons));
    const Rect r = t < std::size(buttons) ? buttons[t]
                                          : cell(cellIndex % state::playColumns + 1,
                                                 cellIndex / state::playColumns + 1);
    const std::int64_t x = r.x + (offset & 15) * (r.width - 1) / 15;
    const std::int64_t y = r.y + (offset >> 4) * (r.height - 1) / 15;
    const std::int64_t width = state::clientWidth > 0 ? state::clientWidth : platform::screenWidth;
    const std::int64_t height =
        state::clientHeight > 0 ? state::clientHeight : platform::screenHeight;
    return {Step::Kind::move, EventKind::other, 0, x * width / platform::screenWidth,
            y * height / platform::screenHeight};
  }

  void decode() {
    if (position_ >= size_) {
      if (++finishSteps_ > finishBound) fail("the program does not end on Esc");
      pending_.push_back(eventStep(EventKind::keyReleased, input::keyEsc));
      return;
    }
    switch (choices[static_cast<std::size_t>(byte()) % std::size(choices)]) {
      case Choice::key:
        pending_.push_back(eventStep(EventKind::keyReleased, keys[byte() % std::size(keys)]));
        break;
      case Choice::moveAnywhere: {
        const std::int64_t x = anywhere(platform::windowWidth());
        const std::int64_t y = anywhere(platform::windowHeight());
        pending_.push_back({Step::Kind::move, EventKind::other, 0, x, y});
        break;
      }
      case Choice::moveToTarget: {
        const std::int64_t target = byte() % targetCount;
        pending_.push_back(aimedMove(target, byte()));
        break;
      }
      case Choice::clickTarget: {
        // The move, then the press in the next poll.
        const std::int64_t target = byte() % targetCount;
        pending_.push_back(aimedMove(target, byte()));
        pending_.push_back(
            eventStep(byte() % 4 == 0 ? EventKind::rightPressed : EventKind::leftPressed));
        break;
      }
      case Choice::clickDone:
        pending_.push_back(aimedMove(doneButton, 0x88));
        pending_.push_back(eventStep(EventKind::leftPressed));
        break;
      case Choice::left:
        pending_.push_back(eventStep(EventKind::leftPressed));
        break;
      case Choice::right:
        pending_.push_back(eventStep(EventKind::rightPressed));
        break;
      case Choice::idle:
        pending_.push_back({});
        break;
      case Choice::other:
        pending_.push_back(eventStep(EventKind::other));
        break;
      case Choice::close:
        pending_.push_back(eventStep(EventKind::closeRequested));
        break;
      case Choice::minimise:
        pending_.push_back(eventStep(EventKind::minimised));
        break;
      case Choice::maximise: {
        const std::int64_t width = twoBytes() % 4097;
        pending_.push_back({Step::Kind::maximise, EventKind::other, 0, width, twoBytes() % 4097});
        break;
      }
      case Choice::restore:
        pending_.push_back({Step::Kind::restore, EventKind::other, 0, 0, 0});
        break;
      case Choice::resize: {
        // A size report of its own, such as one read while the window is minimised (0).
        const std::int64_t width = twoBytes() % 4097;
        pending_.push_back({Step::Kind::resize, EventKind::other, 0, width, twoBytes() % 4097});
        break;
      }
    }
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
  std::deque<Step> pending_;
  std::int64_t presentsAtLastPoll_ = 0;
  std::int64_t finishSteps_ = 0;
};

void checkEnd(int exitCode, int failedCheck) {
  if (exitCode != 0) fail("exit code " + std::to_string(exitCode));
  static const std::vector<std::string> shutdown = {"closeKeyboard", "closeMouse", "closeScreen",
                                                    "closeDisplaySystem", "closeWindow"};
  if (headless::shutdownLog() != shutdown) fail("shut-down order");
  if (headless::windowOpen()) fail("window left open");
  if (failedCheck != 0) {
    if (headless::errors().size() != 1 || headless::errors()[0].title != "Fehler") {
      fail("a failed check is not reported once");
    }
    if (headless::windowOpened()) fail("window opened after a failed check");
  } else {
    if (!headless::errors().empty()) fail("error box without a failed check");
    if (headless::sleeps().empty() || headless::sleeps().back() != 1000) {
      fail("the program ends without the final pause");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  headless::reset();
  const int failedCheck = size > 0 && data[0] >= 1 && data[0] <= 3 ? data[0] : 0;
  if (failedCheck != 0) headless::failCheck(failedCheck);
  std::uint64_t seed = 0;
  for (std::size_t i = 1; i < size && i <= 4; ++i) seed = seed << 8 | data[i];
  headless::seed(seed);
  const std::size_t skipped = std::min<std::size_t>(size, 5);
  Driver driver(data + skipped, size - skipped);
  headless::setIdleHook([&driver] { driver.onPoll(); });
  // The driver never lets the script run dry; the end of the input is its business.
  headless::setDryLimit(std::numeric_limits<std::int64_t>::max());

  const int exitCode = flow::runProgram();
  checkEnd(exitCode, failedCheck);
  // libFuzzer's own empty input is no run of the corpus.
  if (fuzz_stages::enabled() && size > 0) fuzz_stages::noteRun(driver.endedByInput());
  return 0;
}
