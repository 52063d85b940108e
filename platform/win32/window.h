// The game's window: opening it centred on the primary monitor's work area, closing it.
#pragma once

#include <windows.h>

namespace platform::win32 {

// The window, or nullptr before it opens and after it has closed.
HWND gameWindow();

// Puts the window borderless over the whole monitor it is on, or back as it was before (normal
// or maximised).
void toggleFullscreen();

// Puts the current tempo into the window's caption.
void showTempo();

}  // namespace platform::win32
