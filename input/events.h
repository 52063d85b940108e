// Input mapping: window events become key and command codes; the waits for a key.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "state/input_state.h"

namespace input {

// Key codes the game gives a meaning.
constexpr std::int64_t keyEsc = 27;
constexpr std::int64_t keyLeft = 37;
constexpr std::int64_t keyUp = 38;
constexpr std::int64_t keyRight = 39;
constexpr std::int64_t keyDown = 40;
constexpr std::int64_t keyA = 65;
constexpr std::int64_t keyJ = 74;
constexpr std::int64_t keyS = 83;
constexpr std::int64_t keyY = 89;

// Command codes of presses: commandBase + the panel region pressed.
constexpr std::int64_t commandBase = 990;
constexpr std::int64_t commandDone = commandBase + state::panelDone;
constexpr std::int64_t commandBoard = commandBase + state::panelBoard;
// A close request: it aborts a running game, and it ends every wait for a key.
constexpr std::int64_t commandClose = 1000;

// Mode 1 (computer turns, accounting): codes are dropped after mapping.
// Mode 2 (human turn, prompts): the code is left for the caller.
constexpr std::int64_t modeDrop = 1;
constexpr std::int64_t modeKeep = 2;

// Records the window's client size; a size of 0 (read while minimised) keeps the last one.
void recordClientSize();
void handleEvent(std::int64_t mode, const platform::Event& event);
// One pass of a busy input loop: the next window event, handled in the given mode, or a pause
// when none is waiting, so that the loop does not spin.
void takeEventOrPause(std::int64_t mode);
// Waits until keyCode is above 0, asleep while no event comes; a code already set ends the wait
// after one pass.
void waitForKey();
// Waits for a key or press made from now on: clears keyCode, then waits.
void waitForNewKey();

}  // namespace input
