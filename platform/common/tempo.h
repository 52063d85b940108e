// The tempo of the computer players and the round accounting, and the keys that step it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::backend {

// The keys a back end keeps for itself: + (virtual keys 107 on the keypad, 187 on the main
// keys) and - (109, 189) step the tempo as they are released.

// A key going down. A tempo key pressed while Shift is held claims that Shift: on many layouts
// (US, French) + is typed with Shift, whose release then answers no prompt either.
void tempoKeyDown(std::int64_t virtualKey, bool shiftHeld);

// The release of a key: true when the back end keeps it from the game. A tempo key steps the
// tempo, + up and - down, over 1x, 2x, 4x and 8x, and stops at both ends; a Shift claimed by
// a tempo key goes with it. Any other key (0 for one that is none) ends the Shift's claim.
bool keepRelease(std::int64_t virtualKey);

// The window caption that shows the tempo: the title alone at 1x, "<title> – Tempo 4x" above.
std::string captionWithTempo(std::string_view title);

// Back to 1x, as at the start of a run.
void resetTempo();

}  // namespace platform::backend
