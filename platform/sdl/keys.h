// Translation of SDL key releases to the Windows virtual-key codes the game reads.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

// The virtual-key code that Windows gives for the release of the key, or 0 where
// Windows reports a system key instead (Alt itself, F10, keys released while Alt
// is held without Ctrl) and for F11, which switches fullscreen. Every other
// physical key has a code of its own.
std::int64_t releasedKey(const SDL_Keysym& key);

}  // namespace platform::sdl
