// Serving the window system while the game holds, shared by sleeping, pacing and the window.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform::sdl {

// Until the deadline, answers the window system the moment it asks (pings,
// repaints, size changes) and keeps the game's events waiting in their order;
// sleeps in between.
void serveUntil(std::chrono::steady_clock::time_point deadline);

// The desktop's double-click time in milliseconds.
void setDoubleClickTime(std::uint64_t milliseconds);

// Forgets the events still waiting: the window they belong to has gone.
void dropEvents();

}  // namespace platform::sdl
