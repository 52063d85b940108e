// Sleeping while the window is served, and the random source of the Windows back end.
#include <cstdint>
#include <random>

#include "platform/platform.h"
#include "platform/win32/clock.h"
#include "platform/win32/events.h"

namespace platform {

// The window's messages are answered meanwhile, so the window stays responsive through the
// game's pauses; the game's events wait for it in their order.
void sleepMs(std::int64_t milliseconds) {
  if (milliseconds > 0) win32::serveUntil(win32::ticks() + win32::ticksOfMs(milliseconds));
}

std::int64_t randomNumber(std::int64_t min, std::int64_t max) {
  static std::mt19937_64 source(static_cast<std::uint64_t>(win32::ticks()));
  if (max <= min) return min;
  return std::uniform_int_distribution<std::int64_t>(min, max)(source);
}

}  // namespace platform
