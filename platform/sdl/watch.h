// Watchers of the desktop back end's presents and holds, which the pacing benchmark sets.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform::sdl {

// Called, when set, as a present returns, with the moment it was called.
using PresentWatcher = void (*)(std::chrono::steady_clock::time_point start);
// Called, when set, as a sleepMs returns, with the hold it was asked for and the moment it was
// called.
using SleepWatcher = void (*)(std::int64_t milliseconds,
                              std::chrono::steady_clock::time_point start);

// Set or clear (nullptr) the watchers.
void watchPresents(PresentWatcher watcher);
void watchSleeps(SleepWatcher watcher);

// For present and sleepMs as they return.
void presented(std::chrono::steady_clock::time_point start);
void slept(std::int64_t milliseconds, std::chrono::steady_clock::time_point start);

}  // namespace platform::sdl
