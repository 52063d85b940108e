// The random source of the desktop back end, seeded from the clock. In a file of its own, so
// that a build of the game for repeatable tests can link a seeded one instead.
#include <chrono>
#include <cstdint>
#include <random>

#include "platform/platform.h"

namespace platform {

std::int64_t randomNumber(std::int64_t min, std::int64_t max) {
  static std::mt19937_64 source(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (max <= min) return min;
  return std::uniform_int_distribution<std::int64_t>(min, max)(source);
}

}  // namespace platform
