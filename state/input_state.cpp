// The input state and its reset.
#include "state/input_state.h"

namespace state {

std::int64_t keyCode = 0;
std::int64_t panelCode = 0;
std::int64_t cursorX = 0;
std::int64_t cursorY = 0;
std::int64_t clientWidth = 0;
std::int64_t clientHeight = 0;

void resetInput() {
  keyCode = 0;
  panelCode = 0;
  cursorX = 0;
  cursorY = 0;
  clientWidth = 0;
  clientHeight = 0;
}

}  // namespace state
