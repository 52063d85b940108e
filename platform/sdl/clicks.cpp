// The double-click rule over presses as they happened.
#include "platform/sdl/clicks.h"

#include <cstdlib>

namespace platform::sdl {

bool DoubleClicks::isDoubleClick(int button, int x, int y, std::uint64_t timeMs) {
  const bool second = pairOpen_ && button == button_ && timeMs - time_ <= doubleClickTime_ &&
                      std::abs(x - x_) <= reach && std::abs(y - y_) <= reach;
  pairOpen_ = !second;
  button_ = button;
  x_ = x;
  y_ = y;
  time_ = timeMs;
  return second;
}

}  // namespace platform::sdl
