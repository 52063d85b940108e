// Which button presses are double clicks, decided as Windows decides them.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Windows reports the second press of a pair as a double click: the same
// button again within the double-click time and inside a box of 4 x 4 pixels
// around the first press. The press after a double click starts a new pair, so
// a triple click is a press, a double click and a press.
class DoubleClicks {
 public:
  // Feeds one press (time in milliseconds, position in client pixels); true
  // when it is the second press of a double click.
  bool isDoubleClick(int button, int x, int y, std::uint64_t timeMs);

  void setTime(std::uint64_t milliseconds) { doubleClickTime_ = milliseconds; }

 private:
  static constexpr int reach = 2;  // half the box's side

  std::uint64_t doubleClickTime_ = 500;  // Windows' default, where the desktop sets none
  bool pairOpen_ = false;
  int button_ = 0;
  int x_ = 0, y_ = 0;
  std::uint64_t time_ = 0;
};

}  // namespace platform::sdl
