// Watchers of the desktop back end's presents and holds.
#include "platform/sdl/watch.h"

namespace platform::sdl {
namespace {

PresentWatcher presentWatcher = nullptr;
SleepWatcher sleepWatcher = nullptr;

}  // namespace

void watchPresents(PresentWatcher watcher) { presentWatcher = watcher; }
void watchSleeps(SleepWatcher watcher) { sleepWatcher = watcher; }

void presented(std::chrono::steady_clock::time_point start) {
  if (presentWatcher != nullptr) presentWatcher(start);
}

void slept(std::int64_t milliseconds, std::chrono::steady_clock::time_point start) {
  if (sleepWatcher != nullptr) sleepWatcher(milliseconds, start);
}

}  // namespace platform::sdl
