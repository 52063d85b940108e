// The performance counter, the clock of pacing and holds.
#pragma once

#include <windows.h>

#include <cstdint>

namespace platform::win32 {

inline std::int64_t ticks() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

inline std::int64_t ticksPerSecond() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
  }();
  return frequency;
}

inline std::int64_t ticksOfMs(std::int64_t milliseconds) {
  return milliseconds * ticksPerSecond() / 1000;
}

}  // namespace platform::win32
