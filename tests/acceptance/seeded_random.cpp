// A random source with a fixed seed for a build of the game that plays the same game on every
// run given the same input. Linked before the desktop back end, it takes the place of the
// back end's clock-seeded source (platform/sdl/random.cpp), which the linker then leaves out.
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
