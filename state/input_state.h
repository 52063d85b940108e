// The input state: the last key or command code, the panel region and cursor, the client size.
#pragma once

#include <cstdint>

namespace state {

// Last key (Windows virtual-key code) or command code (990 + panelCode); 0 nothing.
extern std::int64_t keyCode;
extern std::int64_t panelCode;  // side-panel region under the cursor, sampled by the human turn
extern std::int64_t cursorX;    // cursor in Screen pixels, sampled by the human turn
extern std::int64_t cursorY;
extern std::int64_t clientWidth;  // client size as last recorded, for the cursor scaling
extern std::int64_t clientHeight;

// Side-panel regions of panelCode; an action button's region is its ActionCode.
constexpr std::int64_t panelNone = 0;
constexpr std::int64_t panelDone = 8;
constexpr std::int64_t panelBoard = 9;

void resetInput();  // all input state 0

}  // namespace state
