// The tempo of the computer players and the round accounting, and the keys that step it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::backend {

// The tempo keys, which a back end keeps for itself: + (virtual keys 107 on the keypad,
// 187 on the main keys) and - (109, 189). Their releases never reach the game, so they
// answer no prompt.
bool isTempoKey(std::int64_t virtualKey);

// The release of a key: a tempo key steps the tempo, + up and - down, over 1x, 2x, 4x and
// 8x, and stops at both ends. True when the key was a tempo key.
bool takeTempoKey(std::int64_t virtualKey);

// The window caption that shows the tempo: the title alone at 1x, "<title> – Tempo 4x" above.
std::string captionWithTempo(std::string_view title);

// Back to 1x, as at the start of a run.
void resetTempo();

}  // namespace platform::backend
