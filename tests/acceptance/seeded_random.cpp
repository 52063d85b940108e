// A random source with a fixed seed for a build of the game that plays the same game on every
// run given the same input: it takes the place of the desktop back end's clock-seeded one,
// which is weak for this.
#include <cstdint>
#include <random>

#include "platform/platform.h"

namespace platform {

std::int64_t randomNumber(std::int64_t min, std::int64_t max) {
  static std::mt19937_64 source(20261213);
  if (max <= min) return min;
  return std::uniform_int_distribution<std::int64_t>(min, max)(source);
}

}  // namespace platform
