// Sleeping while the window is served.
#include <chrono>
#include <cstdint>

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

}  // namespace platform
