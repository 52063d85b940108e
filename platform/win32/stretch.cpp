// The Screen scaled smoothly (bilinear, like the Linux back end) to the client size.
#include "platform/win32/stretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/dib.h"

namespace platform::win32 {
namespace {

// A picture pixel's two neighbouring Screen pixels along one axis: the first, and the weight of
// the second out of 256.
struct Tap {
  int first = 0;
  std::uint32_t weight = 0;
};

struct Picture {
  Dib dib;
  bool wholeDue = true;
  std::vector<Tap> columns, rows;
};
Picture picture;

// Pixel centres map onto pixel centres, as scaling by the graphics card does.
std::vector<Tap> tapsOf(int out, std::int64_t in) {
  std::vector<Tap> taps(static_cast<std::size_t>(out));
  for (int i = 0; i < out; ++i) {
    const double at = std::max(0.0, (i + 0.5) * static_cast<double>(in) / out - 0.5);
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = static_cast<int>(at);
    if (tap.first >= in - 1) {
      tap.first = static_cast<int>(in - 1);
    } else {
      tap.weight = static_cast<std::uint32_t>(std::lround((at - tap.first) * 256));
    }
  }
  return taps;
}

// a and b mixed with weight w of b out of 256, two channels at a time.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t keep = 256 - w;
  const std::uint32_t redBlue = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
  const std::uint32_t green = (((a & 0x00FF00) * keep + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
  return redBlue | green;
}

// The picture's span that Screen pixels from..to (exclusive) reach through their neighbours.
void spanOf(std::int64_t from, std::int64_t to, std::int64_t screenSide, int side, int& first,
            int& last) {
  first = static_cast<int>(std::max<std::int64_t>(0, (from - 1) * side / screenSide));
  last = static_cast<int>(
      std::min<std::int64_t>(side, ((to + 1) * side + screenSide - 1) / screenSide));
}

}  // namespace

bool stretchTo(int width, int height) {
  if (picture.dib.dc != nullptr && width == picture.dib.width && height == picture.dib.height) {
    return true;
  }
  releaseStretch();
  if (!makeDib(picture.dib, width, height)) return false;
  picture.columns = tapsOf(width, screenWidth);
  picture.rows = tapsOf(height, screenHeight);
  picture.wholeDue = true;
  return true;
}

RECT updateStretch(const backend::Rect& changed) {
  const backend::Rect rect =
      picture.wholeDue ? backend::Rect{0, 0, screenWidth, screenHeight} : changed;
  picture.wholeDue = false;
  RECT out{};
  if (picture.dib.pixels == nullptr || rect.empty()) return out;
  int left = 0, right = 0, top = 0, bottom = 0;
  spanOf(rect.x, rect.right, screenWidth, picture.dib.width, left, right);
  spanOf(rect.y, rect.bottom, screenHeight, picture.dib.height, top, bottom);
  const std::uint32_t* screen = backend::screenPixels();
  for (int y = top; y < bottom; ++y) {
    const Tap& row = picture.rows[static_cast<std::size_t>(y)];
    const std::uint32_t* upper = screen + row.first * screenWidth;
    const std::uint32_t* lower = row.weight == 0 ? upper : upper + screenWidth;
    std::uint32_t* outRow = picture.dib.pixels + static_cast<std::ptrdiff_t>(y) * picture.dib.width;
    for (int x = left; x < right; ++x) {
      const Tap& column = picture.columns[static_cast<std::size_t>(x)];
      const int next = column.weight == 0 ? column.first : column.first + 1;
      const std::uint32_t above = mix(upper[column.first], upper[next], column.weight);
      const std::uint32_t below = mix(lower[column.first], lower[next], column.weight);
      outRow[x] = mix(above, below, row.weight);
    }
  }
  GdiFlush();
  out = {left, top, right, bottom};
  return out;
}

HDC stretchedPicture() { return picture.dib.dc; }

void releaseStretch() {
  releaseDib(picture.dib);
  picture = {};
}

}  // namespace platform::win32
