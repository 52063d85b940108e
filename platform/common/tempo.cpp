// The tempo of the computer players and the round accounting: its steps, keys, caption and holds.
#include "platform/common/tempo.h"

#include <utility>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr std::int64_t slowest = 1;
constexpr std::int64_t fastest = 8;

constexpr std::int64_t keypadPlus = 107;
constexpr std::int64_t keypadMinus = 109;
constexpr std::int64_t mainPlus = 187;
constexpr std::int64_t mainMinus = 189;
constexpr std::int64_t shift = 16;

// Lives for the run: nothing stores it.
std::int64_t current = slowest;
bool shiftClaimed = false;

bool isPlus(std::int64_t virtualKey) { return virtualKey == keypadPlus || virtualKey == mainPlus; }
bool isMinus(std::int64_t virtualKey) {
  return virtualKey == keypadMinus || virtualKey == mainMinus;
}

}  // namespace

namespace backend {

void tempoKeyDown(std::int64_t virtualKey, bool shiftHeld) {
  if (shiftHeld && (isPlus(virtualKey) || isMinus(virtualKey))) shiftClaimed = true;
}

bool keepRelease(std::int64_t virtualKey) {
  if (isPlus(virtualKey)) {
    if (current < fastest) current *= 2;
    return true;
  }
  if (isMinus(virtualKey)) {
    if (current > slowest) current /= 2;
    return true;
  }
  if (virtualKey == shift) return std::exchange(shiftClaimed, false);
  shiftClaimed = false;
  return false;
}

std::string captionWithTempo(std::string_view title) {
  std::string caption(title);
  if (current > slowest) caption += " – Tempo " + std::to_string(current) + "x";
  return caption;
}

void resetTempo() {
  current = slowest;
  shiftClaimed = false;
}

}  // namespace backend

// At 1x the hold is exactly the one asked for.
void sleepAtTempo(std::int64_t milliseconds) { sleepMs(milliseconds / current); }

}  // namespace platform
