// Key codes (Windows virtual-key codes) the tests press that the game gives no meaning of its own:
// the game's keys are named in input/events.h.
#pragma once

#include <cstdint>

namespace testing_support {

constexpr std::int64_t keyEnter = 13;
constexpr std::int64_t keySpace = 32;
constexpr std::int64_t key0 = 48;
constexpr std::int64_t keyB = 66;
constexpr std::int64_t keyN = 78;  // the "no" the prompts ask for; any key but J means no
constexpr std::int64_t keyZ = 90;
constexpr std::int64_t keyF1 = 112;
constexpr std::int64_t keyF10 = 121;

}  // namespace testing_support
