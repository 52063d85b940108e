// The double-click rule over sequences of presses.
#include "platform/sdl/clicks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// One mouse press: button, position, and time in the same units setTime takes.
struct Press {
  int button, x, y;
  std::uint64_t time;
};

// Presses are fed in order to one rule, with the answer expected after each press.
struct Case {
  const char* name;
  std::vector<Press> presses;
  std::vector<bool> doubleClicks;
};

TEST(DoubleClicks, SecondPressOfTheSameButtonCloseInTimeAndPlace) {
  // A press counts as a double click when it has the same button, comes at most 500 after the
  // previous press and lies within 2 pixels on each axis. A double click consumes both presses,
  // and a press that fails, or a different button, starts a new pair.
  const Case cases[] = {
      {"double click", {{1, 100, 100, 1000}, {1, 100, 100, 1100}}, {false, true}},
      {"triple click is press, double click, press",
       {{1, 100, 100, 1000}, {1, 100, 100, 1100}, {1, 100, 100, 1200}},
       {false, true, false}},
      {"four clicks are two double clicks",
       {{1, 100, 100, 1000}, {1, 100, 100, 1100}, {1, 100, 100, 1200}, {1, 100, 100, 1300}},
       {false, true, false, true}},
      {"at the double-click time", {{1, 100, 100, 1000}, {1, 100, 100, 1500}}, {false, true}},
      {"past the double-click time", {{1, 100, 100, 1000}, {1, 100, 100, 1501}}, {false, false}},
      {"at the corner of the box", {{3, 100, 100, 1000}, {3, 102, 98, 1050}}, {false, true}},
      {"just outside the box", {{1, 100, 100, 1000}, {1, 103, 100, 1050}}, {false, false}},
      {"20 pixels apart", {{1, 100, 100, 1000}, {1, 100, 120, 1050}}, {false, false}},
      {"other button", {{1, 100, 100, 1000}, {3, 100, 100, 1050}}, {false, false}},
      {"other button between",
       {{1, 100, 100, 1000}, {3, 100, 100, 1050}, {1, 100, 100, 1100}},
       {false, false, false}},
      {"a late press starts a new pair",
       {{1, 100, 100, 1000}, {1, 100, 100, 1600}, {1, 100, 100, 1700}},
       {false, false, true}},
  };
  for (const Case& c : cases) {
    // A fresh rule for each case, so no press carries over between cases.
    platform::sdl::DoubleClicks rule;
    std::vector<bool> found;
    for (const Press& p : c.presses)
      found.push_back(rule.isDoubleClick(p.button, p.x, p.y, p.time));
    EXPECT_EQ(found, c.doubleClicks) << c.name;
  }
}

// After setTime(250), the limit becomes 250. The press at 251 is too late, but it starts a pair
// that the press at 500, 249 later, completes.
TEST(DoubleClicks, FollowTheDesktopsTime) {
  platform::sdl::DoubleClicks rule;
  rule.setTime(250);
  EXPECT_FALSE(rule.isDoubleClick(1, 10, 10, 0));
  EXPECT_FALSE(rule.isDoubleClick(1, 10, 10, 251));
  EXPECT_TRUE(rule.isDoubleClick(1, 10, 10, 500));
}

}  // namespace
