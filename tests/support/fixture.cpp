// Shared test fixture.
#include "support/fixture.h"

#include <numeric>

#include "state/tables.h"
#include "support/fresh_program.h"
#include "view/layout.h"
#include "view/palette.h"

namespace testing_support {

// Only texts drawn on the Screen, on the message row and in the yellow entry count; texts on that
// row in other colours or on other targets are left out.
std::vector<std::string> messages() {
  std::vector<std::string> found;
  for (const auto& t : headless::texts()) {
    if (t.target == platform::screen && t.y == view::messageY &&
        t.colour == state::palette[view::colourYellow]) {
      found.push_back(t.text);
    }
  }
  return found;
}

std::string lastMessage() {
  const auto all = messages();
  return all.empty() ? std::string() : all.back();
}

// Every match overwrites the last, so the latest wins; unlike messages() this does not require the
// Screen target.
std::int64_t messageTimeUs(const std::string& text) {
  std::int64_t when = -1;
  for (const auto& t : headless::texts()) {
    if (t.y == view::messageY && t.colour == state::palette[view::colourYellow] && t.text == text) {
      when = t.timeUs;
    }
  }
  return when;
}

std::int64_t sleptMs() {
  const auto& s = headless::sleeps();
  // The int64 zero start makes the sum int64 whatever the sleeps' element type.
  return std::accumulate(s.begin(), s.end(), std::int64_t{0});
}

void GameTest::SetUp() { freshProgram(); }

}  // namespace testing_support
