// The Screen in the window: painted 1:1 or stretched over the client area, and paced.
#pragma once

#include <windows.h>

namespace platform::win32 {

// Answers WM_PAINT: shows the whole Screen again.
void paint(HWND window);

}  // namespace platform::win32
