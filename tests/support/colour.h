// Palette colours (0xBBGGRR) and pixels as the Screen and the X server hold them (0xRRGGBB).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "state/tables.h"

namespace testing_support {

// The tests convert by their own hand rather than with the platform's conversion, so that a
// wrong conversion there shows in their pixels.
constexpr std::uint32_t rgbOf(platform::Colour colour) {
  const auto bgr = static_cast<std::uint32_t>(colour & 0xFFFFFF);
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | (bgr >> 16);
}

// Red and blue trade places either way.
constexpr platform::Colour colourOf(std::uint32_t rgb) { return rgbOf(rgb); }

// The pixel of a Palette entry.
inline std::uint32_t rgb(std::int64_t paletteIndex) { return rgbOf(state::palette[paletteIndex]); }

}  // namespace testing_support
