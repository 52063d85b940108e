// The tempo of the computer players and the round accounting, and the keys that step it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::backend {

// Takes the release of a key that the back end keeps for itself: + (virtual keys 107 on
// the keypad, 187 on the main keys) steps the tempo up, - (109, 189) down, over 1x, 2x,
// 4x and 8x. True when the key was one of them: it steps the tempo and goes no further,
// so it answers no prompt.
bool takeTempoKey(std::int64_t virtualKey);

// The window caption that shows the tempo: the title alone at 1x, "<title> – Tempo 4x" above.
std::string captionWithTempo(std::string_view title);

// Back to 1x, as at the start of a run.
void resetTempo();

}  // namespace platform::backend
