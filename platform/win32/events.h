// The window's messages: answered as they come, translated into the game's events, handed out
// in order; and the holds, during which the messages are answered and the game's events wait.
#pragma once

#include <windows.h>

#include <cstdint>

namespace platform::win32 {

// The procedure of the game's window.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Until the deadline (performance-counter ticks), sleeps and answers the window's messages the
// moment they arrive, so Windows never takes the window for hung.
void serveUntil(std::int64_t deadline);

// Forgets the events still waiting and starts the window's size account anew at its client
// size: the window they belong to has gone, or has just opened.
void resetEvents(std::int64_t clientWidth, std::int64_t clientHeight);

// Ends the 1 ms timer resolution that the first hold asked for.
void endTimerResolution();

}  // namespace platform::win32
