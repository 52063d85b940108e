// The tempo of the computer players and the round accounting: its steps, keys, caption and holds.
#include "platform/common/tempo.h"

#include "platform/platform.h"

namespace platform {
namespace {

constexpr std::int64_t slowest = 1;
constexpr std::int64_t fastest = 8;

constexpr std::int64_t keypadPlus = 107;
constexpr std::int64_t keypadMinus = 109;
constexpr std::int64_t mainPlus = 187;
constexpr std::int64_t mainMinus = 189;

// Lives for the run: nothing stores it.
std::int64_t current = slowest;

}  // namespace

namespace backend {

bool isTempoKey(std::int64_t virtualKey) {
  return virtualKey == keypadPlus || virtualKey == mainPlus || virtualKey == keypadMinus ||
         virtualKey == mainMinus;
}

bool takeTempoKey(std::int64_t virtualKey) {
  if (virtualKey == keypadPlus || virtualKey == mainPlus) {
    if (current < fastest) current *= 2;
  } else if (virtualKey == keypadMinus || virtualKey == mainMinus) {
    if (current > slowest) current /= 2;
  }
  return isTempoKey(virtualKey);
}

std::string captionWithTempo(std::string_view title) {
  std::string caption(title);
  if (current > slowest) caption += " – Tempo " + std::to_string(current) + "x";
  return caption;
}

void resetTempo() { current = slowest; }

}  // namespace backend

// At 1x the hold is exactly the one asked for.
void sleepAtTempo(std::int64_t milliseconds) { sleepMs(milliseconds / current); }

}  // namespace platform
