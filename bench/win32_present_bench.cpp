// What a present costs the Windows back end: CPU per present of one changed cell and of a wholly
// changed Screen, with the window at its opening size (a copy of what changed) and maximised (the
// whole Screen stretched). Prints "name value" lines; run under Wine by bench/wine_bench.sh.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "flow/game_loop.h"
#include "platform/platform.h"
#include "platform/win32/window.h"

namespace {

double processCpuMs() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& time) {
    return static_cast<double>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                               time.dwLowDateTime) /
           10000.0;
  };
  return ms(kernel) + ms(user);
}

void draw(bool whole, std::int64_t i) {
  platform::beginDraw(platform::screen);
  const platform::Colour colour = (i % 2 == 0) ? 0x203040 : 0x405060;
  if (whole) {
    platform::fillBox(0, 0, platform::screenWidth, platform::screenHeight, colour);
  } else {
    platform::fillBox(407, 202, 95, 95, colour);
  }
  platform::endDraw();
}

// Process CPU of the draw-and-present loop less that of the same drawing without presents, per
// present; pacing is off so only the copy or stretch counts.
void measure(const char* name, bool whole, std::int64_t count) {
  const double drawStart = processCpuMs();
  for (std::int64_t i = 0; i < count; ++i) draw(whole, i);
  const double drawCpu = processCpuMs() - drawStart;
  platform::present();
  const double start = processCpuMs();
  for (std::int64_t i = 0; i < count; ++i) {
    draw(whole, i);
    platform::present();
  }
  const double cpu = processCpuMs() - start - drawCpu;
  std::printf("present_%s_cpu_ms %.4f\n", name, cpu / static_cast<double>(count));
}

// Lets the window settle at its new size: its messages are answered meanwhile.
void settle() { platform::sleepMs(500); }

}  // namespace

int main() {
  if (!platform::openDisplaySystem() ||
      !platform::openWindow("TERRANOX", platform::screenWidth, platform::screenHeight) ||
      !platform::openScreen()) {
    std::fprintf(stderr, "win32_present_bench: the window could not be opened\n");
    return 1;
  }
  platform::setFrameRate(0);
  settle();
  std::printf("client_normal %lld x %lld\n", static_cast<long long>(platform::windowWidth()),
              static_cast<long long>(platform::windowHeight()));
  measure("cell_normal", false, 300);
  measure("whole_normal", true, 300);
  ShowWindow(platform::win32::gameWindow(), SW_MAXIMIZE);
  settle();
  std::printf("client_maximised %lld x %lld\n", static_cast<long long>(platform::windowWidth()),
              static_cast<long long>(platform::windowHeight()));
  measure("cell_maximised", false, 100);
  measure("whole_maximised", true, 100);
  flow::closePlatform();
  return 0;
}
