// The game's uses of chance: uniform draws, shuffles, the computer player's descending sort.
#pragma once

#include <cstdint>
#include <span>

namespace game {

// A uniform integer from min to max, both included (0 <= min <= max <= 100).
std::int64_t randomRange(std::int64_t min, std::int64_t max);

// Uniform permutation of list[first..last]: each i from first+1 swaps with randomRange(first, i).
void shuffleRange(std::span<std::int64_t> list, std::int64_t first, std::int64_t last);

// Sorts list[first..last] into non-increasing order; the rest stays untouched.
void sortDescending(std::span<std::int64_t> list, std::int64_t first, std::int64_t last);

}  // namespace game
