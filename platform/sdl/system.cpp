// Sleeping while the window is served, and the random source of the desktop back end.
#include <chrono>
#include <cstdint>
#include <random>

#include "platform/platform.h"
#include "platform/sdl/events.h"
#include "platform/sdl/watch.h"

namespace platform {

// The window system is served meanwhile, so the window stays responsive through
// the game's pauses; the game's events wait for it in their order.
void sleepMs(std::int64_t milliseconds) {
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  if (milliseconds > 0) sdl::serveUntil(start + std::chrono::milliseconds(milliseconds));
  sdl::slept(milliseconds, start);
}

// Weak, so that a build of the game for repeatable tests can link a seeded source instead.
[[gnu::weak]] std::int64_t randomNumber(std::int64_t min, std::int64_t max) {
  static std::mt19937_64 source(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (max <= min) return min;
  return std::uniform_int_distribution<std::int64_t>(min, max)(source);
}

}  // namespace platform
