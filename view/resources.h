// Fonts and built-in images: made once at start-up.
#pragma once

#include <cstdint>
#include <string>

namespace view {

// Font slots.
constexpr std::int64_t fontPanel = 0;   // Bookman Old Style 18 bold
constexpr std::int64_t fontLetter = 2;  // Bookman Old Style 22 bold
constexpr std::int64_t fontHelp = 3;    // Arial 18

// Image slots.
constexpr std::int64_t imageBackdrop = 0;
constexpr std::int64_t imageTileSheet = 1;
constexpr std::int64_t imageSea = 2;
constexpr std::int64_t imageDoneNormal = 102;
constexpr std::int64_t imageDoneLit = 103;

// Each makes its slots in order and stops at the first it cannot make; the result names that one
// for the player (empty when all were made).
[[nodiscard]] std::string loadFonts();      // slots 0, 2 and 3
[[nodiscard]] std::string prepareImages();  // needs initPalette and font slot 2

}  // namespace view
