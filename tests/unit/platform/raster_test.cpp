// Tests of the Screen, the image slots and the raster operations on them.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/common/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/colour.h"

namespace {

using platform::backend::imagePixel;

// Colours passed in are 0xBBGGRR, while the Screen stores 0x00RRGGBB, so the same background reads
// back byte-swapped as 0x102030.
constexpr platform::Colour background = 0x302010;  // 0xBBGGRR: shows as 0x102030
constexpr std::uint32_t backgroundRgb = 0x102030;
constexpr std::int64_t scratchSlot = 90;  // slots the game leaves unused
constexpr std::int64_t otherSlot = 91;

class RasterTest : public ::testing::Test {
 protected:
  // clearScreen marks the whole Screen as changed. Taking that change here leaves each test to see
  // only the changes it makes itself.
  void SetUp() override {
    headless::reset();
    platform::clearScreen(background);
    platform::backend::takeChangedRect();
  }
};

std::uint32_t screenAt(std::int64_t x, std::int64_t y) {
  // The Screen is stored row by row with a stride of screenWidth; callers must keep x and y on the
  // Screen.
  return platform::backend::screenPixels()[y * platform::screenWidth + x];
}

// Compares every Screen pixel with the expectation; reports the first few mismatches.
void expectScreen(const std::function<std::uint32_t(std::int64_t, std::int64_t)>& expected,
                  const std::string& label) {
  // Every pixel is checked, so stray writes anywhere are caught. Reporting stops after three
  // mismatches to keep a broken case from flooding the output.
  int reported = 0;
  for (std::int64_t y = 0; y < platform::screenHeight && reported < 3; ++y) {
    for (std::int64_t x = 0; x < platform::screenWidth && reported < 3; ++x) {
      if (screenAt(x, y) != expected(x, y)) {
        ADD_FAILURE() << label << ": pixel (" << x << ", " << y << ") is " << std::hex
                      << screenAt(x, y) << ", expected " << expected(x, y);
        ++reported;
      }
    }
  }
}

// The interval is half-open: low is inside, high is not.
bool within(std::int64_t v, std::int64_t low, std::int64_t high) { return v >= low && v < high; }

// An opaque image in which every pixel has its own colour, 0x00RRGGBB = (x + 1, y + 1, 0x55).
std::uint32_t patternAt(std::int64_t x, std::int64_t y) {
  // The +1 keeps every channel above zero, so even pixel (0, 0) differs from black. The values fit
  // a byte only for images under 255 pixels on a side.
  return static_cast<std::uint32_t>(((x + 1) << 16) | ((y + 1) << 8) | 0x55);
}
void makePattern(std::int64_t slot, std::int64_t width, std::int64_t height) {
  // A failed ASSERT here returns only from this helper, and the calling test goes on.
  ASSERT_TRUE(platform::createImage(slot, width, height));
  platform::beginDraw(slot);
  for (std::int64_t y = 0; y < height; ++y) {
    for (std::int64_t x = 0; x < width; ++x) {
      // colourOf turns the 0x00RRGGBB pattern value into the Colour that fillBox takes. One 1 x 1
      // box a pixel sets each pixel exactly.
      platform::fillBox(x, y, 1, 1, testing_support::colourOf(patternAt(x, y)));
    }
  }
  platform::endDraw();
}

// Puts an image with per-pixel alpha (0xAARRGGBB, row by row) into a slot through the PNG decoder.
void makeAlphaImage(std::int64_t slot, std::int64_t width, const std::vector<std::uint32_t>& argb) {
  std::vector<unsigned char> rgba;
  for (std::uint32_t p : argb) {
    // The bytes go in libpng's RGBA order: red, green, blue, then the alpha taken from the top
    // byte.
    rgba.insert(rgba.end(),
                {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                 static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)});
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  // The height is the pixel count divided by the width, so argb must hold whole rows.
  image.height = static_cast<png_uint_32>(argb.size() / static_cast<std::size_t>(width));
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call, with no buffer, only measures the encoded size; the second writes into a
  // buffer of that size.
  ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  std::vector<unsigned char> png(size);
  ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr));
  // Decoding real PNG bytes takes the same path as the game's images, with their per-pixel alpha.
  ASSERT_TRUE(platform::decodeImage(slot, png.data(), size));
}

struct Placement {
  std::string label;
  std::int64_t x, y;
};

// Positions of a 4 x 3 image against the Screen's edges.
const std::vector<Placement> placements = {
    {"inside", 100, 200},
    {"over the left edge", -2, 50},
    {"over the top edge", 30, -1},
    {"over the right edge", 1278, 9},
    {"over the bottom edge", 7, 718},
    {"over a corner", -3, -2},
    {"beyond the left", -4, 10},
    {"beyond the top", 10, -3},
    {"beyond the right", 1280, 10},
    {"beyond the bottom", 10, 720},
    {"far outside", -5000000000, 5000000000},
};

// Each case gives the half-open rectangle that must change after clipping to 1280 x 720. A box
// wholly off the Screen, or with zero or negative width or height, changes nothing. INT64_MAX
// extents must clip at the edges without overflowing.
TEST_F(RasterTest, FillBoxFillsExactlyTheClippedBoxAndReportsIt) {
  struct Case {
    std::string label;
    std::int64_t x, y, width, height;
    std::int64_t left, top, right, bottom;  // what must change; right/bottom exclusive
  };
  const std::vector<Case> cases = {
      {"inside", 10, 20, 30, 5, 10, 20, 40, 25},
      {"negative x", -5, 10, 8, 2, 0, 10, 3, 12},
      {"negative y", 3, -7, 4, 9, 3, 0, 7, 2},
      {"beyond the right edge", 1275, 0, 20, 1, 1275, 0, 1280, 1},
      {"beyond the bottom edge", 0, 715, 1, 100, 0, 715, 1, 720},
      {"larger than the Screen", -10, -10, 5000, 5000, 0, 0, 1280, 720},
      {"left of the Screen", -20, 10, 20, 5, 0, 0, 0, 0},
      {"below the Screen", 10, 720, 5, 5, 0, 0, 0, 0},
      {"zero width", 10, 10, 0, 5, 0, 0, 0, 0},
      {"negative height", 10, 10, 5, -5, 0, 0, 0, 0},
      {"huge extent", 1270, 710, INT64_MAX, INT64_MAX, 1270, 710, 1280, 720},
  };
  for (const Case& c : cases) {
    platform::clearScreen(background);
    platform::backend::takeChangedRect();
    platform::beginDraw(platform::screen);
    // 0x563412 as 0xBBGGRR reads back from the Screen as 0x123456.
    platform::fillBox(c.x, c.y, c.width, c.height, 0x563412);
    platform::endDraw();
    expectScreen(
        [&](std::int64_t x, std::int64_t y) {
          return within(x, c.left, c.right) && within(y, c.top, c.bottom) ? 0x123456u
                                                                          : backgroundRgb;
        },
        c.label);
    // takeChangedRect returns the bounding rectangle of the Screen changes and empties it, ready
    // for the next case.
    const platform::backend::Rect changed = platform::backend::takeChangedRect();
    // A case that changes nothing lists 0, 0, 0, 0, so right > left tells the two kinds apart.
    if (c.right > c.left) {
      EXPECT_EQ(changed.x, c.left) << c.label;
      EXPECT_EQ(changed.y, c.top) << c.label;
      EXPECT_EQ(changed.right, c.right) << c.label;
      EXPECT_EQ(changed.bottom, c.bottom) << c.label;
    } else {
      EXPECT_TRUE(changed.empty()) << c.label;
    }
  }
}

// Calls outside a beginDraw/endDraw block do nothing, and so does an empty block. After
// releaseImages the slot is empty: drawing into it or from it changes nothing, and its width reads
// 0. The pattern drawn into the scratch slot is no Screen change, so the changed rectangle stays
// empty.
TEST_F(RasterTest, NothingIsDrawnOutsideABlockOrIntoAnEmptySlot) {
  platform::fillBox(0, 0, 100, 100, 0xFFFFFF);
  platform::beginDraw(platform::screen);
  platform::endDraw();
  platform::fillGradientBox(0, 0, 100, 100, 0xFFFFFF, 0xFFFFFF, 0, 10);
  makePattern(scratchSlot, 4, 3);
  platform::drawImage(scratchSlot, 0, 0);
  platform::blendImage(scratchSlot, 0, 0);
  platform::releaseImages();
  platform::beginDraw(scratchSlot);  // empty now
  platform::fillBox(0, 0, 100, 100, 0xFFFFFF);
  platform::endDraw();
  platform::beginDraw(platform::screen);
  platform::drawImage(scratchSlot, 0, 0);
  platform::endDraw();
  expectScreen([](std::int64_t, std::int64_t) { return backgroundRgb; }, "untouched");
  EXPECT_TRUE(platform::backend::takeChangedRect().empty());
  EXPECT_EQ(platform::backend::imageWidth(scratchSlot), 0);
}

TEST_F(RasterTest, ChangedRectIsTheUnionOfScreenChangesOnly) {
  platform::beginDraw(platform::screen);
  platform::fillBox(10, 20, 5, 5, 0xFF);
  platform::fillBox(100, 8, 2, 40, 0xFF);
  platform::endDraw();
  ASSERT_TRUE(platform::createImage(scratchSlot, 50, 50));
  platform::beginDraw(scratchSlot);
  platform::fillBox(0, 0, 50, 50, 0xFF);
  platform::endDraw();
  // Two boxes give a union from x 10 (first box) to right 102 (second box, 100 + 2) and from y 8
  // (second box) to bottom 48 (8 + 40). The 50 x 50 fill in an image slot does not count.
  const platform::backend::Rect first = platform::backend::takeChangedRect();
  EXPECT_EQ(first.x, 10);
  EXPECT_EQ(first.y, 8);
  EXPECT_EQ(first.right, 102);
  EXPECT_EQ(first.bottom, 48);
  EXPECT_TRUE(platform::backend::takeChangedRect().empty());
  // clearScreen reports the whole Screen as changed.
  platform::clearScreen(0);
  const platform::backend::Rect all = platform::backend::takeChangedRect();
  EXPECT_EQ(all.x, 0);
  EXPECT_EQ(all.y, 0);
  EXPECT_EQ(all.right, platform::screenWidth);
  EXPECT_EQ(all.bottom, platform::screenHeight);
}

TEST_F(RasterTest, GradientTruncatesEachChannelPerRowOfTheTarget) {
  // A = (140, 60, 0), B = (30, 250, 255) as 0xBBGGRR.
  constexpr platform::Colour a = 0x003C8C, b = 0xFFFA1E;
  struct Row {
    std::int64_t y;
    std::uint32_t rgb;
  };
  // Row 3: t = 0.06 gives 133.4, 71.4, 15.3; row 49: t = 0.98 gives 32.2, 246.2, 249.9.
  const std::vector<Row> rows = {
      {3, 0x85470F}, {25, 0x559B7F}, {49, 0x20F6F9}, {50, 0x1EFAFF}, {52, 0x1EFAFF}};
  ASSERT_TRUE(platform::createImage(scratchSlot, 8, 60));
  platform::beginDraw(scratchSlot);
  // The box starts at row 3 and is clipped to the image's 60 rows. Rows are counted from the
  // image's top with row 0 at 0 and row 1 at 50, so rows 50 and 52 are already pure B. The box is
  // 5 wide from x 2, covering x 2 to 6.
  platform::fillGradientBox(2, 3, 5, 100, a, b, 0, 50);
  platform::endDraw();
  for (const Row& r : rows) {
    EXPECT_EQ(imagePixel(scratchSlot, 2, r.y), 0xFF000000u | r.rgb) << "row " << r.y;
    EXPECT_EQ(imagePixel(scratchSlot, 6, r.y), 0xFF000000u | r.rgb) << "row " << r.y;
  }
  // createImage fills with opaque black, so pixels around the box stay 0xFF000000.
  EXPECT_EQ(imagePixel(scratchSlot, 1, 10), 0xFF000000u) << "left of the box";
  EXPECT_EQ(imagePixel(scratchSlot, 7, 10), 0xFF000000u) << "right of the box";
  EXPECT_EQ(imagePixel(scratchSlot, 2, 2), 0xFF000000u) << "above the box";

  // On the Screen the rows count from the Screen's top, not from the box's.
  platform::beginDraw(platform::screen);
  // Screen row 103 is 3 rows past row 0 = 100 out of 50, the same t = 0.06 as image row 3, so it
  // shows the same colour.
  platform::fillGradientBox(40, 100, 3, 60, a, b, 100, 150);
  // Every row of this box (100 to 109) lies at or above row 0 = 120, so each one is A: RGB (140,
  // 60, 0) = 0x8C3C00.
  platform::fillGradientBox(60, 100, 3, 10, a, b, 120, 120);  // row 0 = row 1: no division
  platform::endDraw();
  EXPECT_EQ(screenAt(41, 103), 0x85470Fu);
  EXPECT_EQ(screenAt(41, 149), 0x20F6F9u);
  EXPECT_EQ(screenAt(61, 109), 0x8C3C00u);
}

// The gradient rule for one row, each channel A x (1 - t) + B x t truncated, with
// t = (y - row0) / (row1 - row0) as an exact fraction: 0 up to row 0, 1 from row 1 on.
std::uint32_t gradientRule(std::uint32_t a, std::uint32_t b, std::int64_t y, std::int64_t row0,
                           std::int64_t row1) {
  // Rows at or above row 0 are A and rows at or below row 1 are B. When row 1 < row 0, every row
  // is caught by one of these two tests and the mix below is never reached.
  if (y <= row0) return a;
  if (y >= row1) return b;
  std::uint32_t rgb = 0;
  for (const int shift : {16, 8, 0}) {
    const std::int64_t from = (a >> shift) & 0xFF, to = (b >> shift) & 0xFF;
    // Only rows strictly between row 0 and row 1 get here, so the divisor is positive. Integer
    // division truncates the exact fraction; for example, row 1 of 0..3 with red 140 to 30 gives
    // (140 * 2 + 30 * 1) / 3 = 103.
    const std::int64_t numerator = from * (row1 - y) + to * (y - row0);
    rgb |= static_cast<std::uint32_t>(numerator / (row1 - row0)) << shift;
  }
  return rgb;
}

TEST_F(RasterTest, GradientIsTheExactMixOfEveryRow) {
  // Red falls, green rises, blue stays; and the same pair the other way round.
  constexpr platform::Colour falling = 0xFF008C, rising = 0xFFFF1E;  // 0xBBGGRR
  constexpr std::uint32_t fallingRgb = 0x8C00FF, risingRgb = 0x1EFFFF;
  struct Rows {
    std::int64_t row0, row1;
  };
  const Rows spans[] = {
      {0, 50},                // the Done pictures' rows: row 40 mixes to exactly 52 from 140 and 30
      {0, 3},                 // thirds that never come out whole
      {10, 13},   {-20, 30},  // the gradient starts above the image
      {40, 1000},             // and ends below it
      {-80, -30},             // wholly above: every row is B
      {100, 300},             // wholly below: every row is A
      {30, -5},               // row 1 before row 0: A up to row 0, B after it
      {12, 12},               // no rows between: A up to row 12, B after it
      {5, 6},     {-1000000007, 1000000009},
  };
  // The image is one pixel wide and 64 rows tall, so every row is checked against the rule in both
  // colour orders.
  constexpr std::int64_t height = 64;
  ASSERT_TRUE(platform::createImage(scratchSlot, 1, height));
  for (const Rows& span : spans) {
    for (const bool swapped : {false, true}) {
      const platform::Colour a = swapped ? rising : falling, b = swapped ? falling : rising;
      const std::uint32_t aRgb = swapped ? risingRgb : fallingRgb;
      const std::uint32_t bRgb = swapped ? fallingRgb : risingRgb;
      platform::beginDraw(scratchSlot);
      platform::fillGradientBox(0, 0, 1, height, a, b, span.row0, span.row1);
      platform::endDraw();
      for (std::int64_t y = 0; y < height; ++y) {
        // ASSERT ends the test at the first wrong row, so a broken span reports a single line.
        ASSERT_EQ(imagePixel(scratchSlot, 0, y),
                  0xFF000000u | gradientRule(aRgb, bRgb, y, span.row0, span.row1))
            << "rows " << span.row0 << ".." << span.row1 << (swapped ? " swapped" : "") << ", row "
            << y;
      }
    }
  }
}

TEST_F(RasterTest, GradientStaysExactWhenItsRowsLieFarApart) {
  struct Case {
    std::int64_t row0, row1;
    std::uint32_t rgb[3];  // rows 0, 1, 2
  };
  // farBelow - farAbove is 2^63, one past INT64_MAX. These cases pass only if the span is formed
  // without 64-bit signed overflow; gradientRule's int64 arithmetic cannot form it, so the
  // expected colours are written out.
  constexpr std::int64_t farAbove = -(std::int64_t{1} << 62) + 1;
  constexpr std::int64_t farBelow = (std::int64_t{1} << 62) + 1;
  const Case cases[] = {
      // A (254, 0, 0) to B (0, 254, 0) over 2^63 rows, row 1 at the exact middle: 127 each.
      // Row 0 lies 1/2^63 before it (red 127.00.., green 126.99..), row 2 as far after it.
      {farAbove, farBelow, {0x7F7E00, 0x7F7F00, 0x7E7F00}},
      // The widest span of all, without overflow: t is a hair above 1/2 on every row.
      {INT64_MIN, INT64_MAX, {0x7E7F00, 0x7E7F00, 0x7E7F00}},
  };
  ASSERT_TRUE(platform::createImage(scratchSlot, 1, 3));
  for (const Case& c : cases) {
    platform::beginDraw(scratchSlot);
    // 0x0000FE and 0x00FE00 as 0xBBGGRR are red 254 and green 254. In the widest case row 0 has t
    // = 2^63 / (2^64 - 1), just over 1/2: red 254 * (1 - t) truncates to 126 and green 254 * t to
    // 127.
    platform::fillGradientBox(0, 0, 1, 3, 0x0000FE, 0x00FE00, c.row0, c.row1);
    platform::endDraw();
    for (std::int64_t y = 0; y < 3; ++y) {
      EXPECT_EQ(imagePixel(scratchSlot, 0, y), 0xFF000000u | c.rgb[y])
          << "rows " << c.row0 << ".." << c.row1 << ", row " << y;
    }
  }
}

TEST_F(RasterTest, DrawImageCopiesTheWholeImageClipped) {
  makePattern(scratchSlot, 4, 3);
  // Each placement of the 4 x 3 pattern must show exactly its on-Screen part. The "far outside"
  // coordinates must be clipped without overflow.
  for (const Placement& p : placements) {
    platform::clearScreen(background);
    platform::beginDraw(platform::screen);
    platform::drawImage(scratchSlot, p.x, p.y);
    platform::endDraw();
    expectScreen(
        [&](std::int64_t x, std::int64_t y) {
          return within(x - p.x, 0, 4) && within(y - p.y, 0, 3) ? patternAt(x - p.x, y - p.y)
                                                                : backgroundRgb;
        },
        p.label);
  }
}

// Copying the slot onto itself one pixel to the right must read the source as it was before the
// draw. A left-to-right copy in place would smear pixel 0 across the whole row; instead each pixel
// shows its left neighbour and pixel 0 keeps its own colour.
TEST_F(RasterTest, AnImageDrawnIntoItselfIsReadAsItWas) {
  makePattern(scratchSlot, 4, 1);
  platform::beginDraw(scratchSlot);
  platform::drawImage(scratchSlot, 1, 0);
  platform::endDraw();
  for (std::int64_t x = 0; x < 4; ++x) {
    EXPECT_EQ(imagePixel(scratchSlot, x, 0), 0xFF000000u | patternAt(x == 0 ? 0 : x - 1, 0)) << x;
  }
}

// drawImage copies only the colour: even the alpha 0 pixel shows its colour at full strength.
TEST_F(RasterTest, DrawImageIgnoresAlpha) {
  makeAlphaImage(scratchSlot, 3, {0x00AA0000, 0x8000BB00, 0xFF0000CC});
  platform::beginDraw(platform::screen);
  platform::drawImage(scratchSlot, 5, 5);
  platform::endDraw();
  EXPECT_EQ(screenAt(5, 5), 0xAA0000u);
  EXPECT_EQ(screenAt(6, 5), 0x00BB00u);
  EXPECT_EQ(screenAt(7, 5), 0x0000CCu);
}

TEST_F(RasterTest, BlendImageMixesByAlpha) {
  // Over a background of (0, 50, 255): alpha 128 gives (200 * 128 + 0 * 127 + 127) / 255 = 100,
  // (100 * 128 + 50 * 127 + 127) / 255 = 75, (0 * 128 + 255 * 127 + 127) / 255 = 127.
  makeAlphaImage(scratchSlot, 4, {0x00FFFFFF, 0xFFC86400, 0x80C86400, 0x01FFFFFF});
  // 0xFF3200 as 0xBBGGRR is RGB (0, 50, 255). For alpha 1 the same rule gives (255 + 0 * 254 +
  // 127) / 255 = 1 for red and (255 + 50 * 254 + 127) / 255 = 51 for green, while blue stays at
  // 255.
  platform::clearScreen(0xFF3200);
  platform::beginDraw(platform::screen);
  platform::blendImage(scratchSlot, 10, 10);
  platform::endDraw();
  EXPECT_EQ(screenAt(10, 10), 0x0032FFu) << "alpha 0 leaves the target";
  EXPECT_EQ(screenAt(11, 10), 0xC86400u) << "alpha 255 replaces it";
  EXPECT_EQ(screenAt(12, 10), 0x644B7Fu) << "alpha 128 mixes";
  EXPECT_EQ(screenAt(13, 10), 0x0133FFu) << "alpha 1 mixes";
}

TEST_F(RasterTest, BlendImageIsClippedAtEveryEdge) {
  // Alpha 0 in the top-left pixel, 255 in the others.
  std::vector<std::uint32_t> argb;
  for (std::int64_t y = 0; y < 3; ++y) {
    for (std::int64_t x = 0; x < 4; ++x) argb.push_back(0xFF000000u | patternAt(x, y));
  }
  // Clearing the top byte makes only the top-left pixel fully transparent, so wherever the image
  // lands that pixel must still show the background.
  argb[0] &= 0x00FFFFFF;
  makeAlphaImage(scratchSlot, 4, argb);
  for (const Placement& p : placements) {
    platform::clearScreen(background);
    platform::beginDraw(platform::screen);
    platform::blendImage(scratchSlot, p.x, p.y);
    platform::endDraw();
    expectScreen(
        [&](std::int64_t x, std::int64_t y) {
          const bool inImage = within(x - p.x, 0, 4) && within(y - p.y, 0, 3);
          return inImage && (x != p.x || y != p.y) ? patternAt(x - p.x, y - p.y) : backgroundRgb;
        },
        p.label);
  }
}

TEST_F(RasterTest, BlendingKeepsTheTargetImagesAlpha) {
  // Pixel 0 of the target has alpha 0 and pixel 1 has alpha 0x40. The opaque red source replaces
  // pixel 0's colour, but the target keeps its own alpha either way.
  makeAlphaImage(otherSlot, 2, {0x00000000, 0x40102030});
  makeAlphaImage(scratchSlot, 2, {0xFFFF0000, 0x80FF0000});
  platform::beginDraw(otherSlot);
  platform::blendImage(scratchSlot, 0, 0);
  platform::endDraw();
  EXPECT_EQ(imagePixel(otherSlot, 0, 0), 0x00FF0000u);
  // Red (255 * 128 + 16 * 127 + 127) / 255 = 136, green 16, blue 24.
  EXPECT_EQ(imagePixel(otherSlot, 1, 0), 0x40881018u);
}

TEST_F(RasterTest, BlendImageOfAnOpaqueImageCopiesIt) {
  // The pattern is fully opaque, so blending must give exactly what a copy would.
  makePattern(scratchSlot, 4, 3);
  platform::beginDraw(platform::screen);
  platform::blendImage(scratchSlot, 20, 30);
  platform::endDraw();
  expectScreen(
      [](std::int64_t x, std::int64_t y) {
        return within(x - 20, 0, 4) && within(y - 30, 0, 3) ? patternAt(x - 20, y - 30)
                                                            : backgroundRgb;
      },
      "opaque blend");
}

TEST_F(RasterTest, CreateImageMakesAnOpaqueBlackImage) {
  // createImage on a filled slot replaces its contents with a new opaque black image of the new
  // size.
  makePattern(scratchSlot, 4, 3);
  ASSERT_TRUE(platform::createImage(scratchSlot, 7, 5));
  EXPECT_EQ(platform::backend::imageWidth(scratchSlot), 7);
  EXPECT_EQ(platform::backend::imageHeight(scratchSlot), 5);
  for (std::int64_t y = 0; y < 5; ++y) {
    for (std::int64_t x = 0; x < 7; ++x) EXPECT_EQ(imagePixel(scratchSlot, x, y), 0xFF000000u);
  }
  EXPECT_EQ(imagePixel(scratchSlot, 7, 0), 0u) << "outside the image";
  struct Bad {
    std::int64_t slot, width, height;
  };
  // Slots must lie in 0 to imageSlotCount - 1 and both sizes must be positive. An INT64_MAX x
  // INT64_MAX request must fail rather than try to allocate.
  for (const Bad& bad : {Bad{-1, 5, 5}, Bad{platform::imageSlotCount, 5, 5}, Bad{otherSlot, 0, 5},
                         Bad{otherSlot, 5, -1}, Bad{otherSlot, INT64_MAX, INT64_MAX}}) {
    EXPECT_FALSE(platform::createImage(bad.slot, bad.width, bad.height))
        << bad.slot << " " << bad.width << " x " << bad.height;
  }
}

TEST_F(RasterTest, GrabImageCopiesTheRectangleWithItsAlpha) {
  makeAlphaImage(otherSlot, 3,
                 {0x00112233, 0x80445566, 0xFF778899,  //
                  0x10AABBCC, 0x20DDEEFF, 0x30010203});
  // The grab takes columns 1 and 2 of both rows, keeping each pixel's alpha.
  ASSERT_TRUE(platform::grabImage(otherSlot, scratchSlot, 1, 0, 2, 2));
  EXPECT_EQ(platform::backend::imageWidth(scratchSlot), 2);
  EXPECT_EQ(platform::backend::imageHeight(scratchSlot), 2);
  EXPECT_EQ(imagePixel(scratchSlot, 0, 0), 0x80445566u);
  EXPECT_EQ(imagePixel(scratchSlot, 1, 0), 0xFF778899u);
  EXPECT_EQ(imagePixel(scratchSlot, 0, 1), 0x20DDEEFFu);
  EXPECT_EQ(imagePixel(scratchSlot, 1, 1), 0x30010203u);
  // The grab blends as its source would: alpha 0x80 over the background.
  platform::beginDraw(platform::screen);
  platform::blendImage(scratchSlot, 0, 0);
  platform::endDraw();
  // Grab pixel 0x80445566 over the background (16, 32, 48): red (68 * 128 + 16 * 127 + 127) / 255
  // = 42 = 0x2A, green (85 * 128 + 32 * 127 + 127) / 255 = 59 = 0x3B, blue (102 * 128 + 48 * 127 +
  // 127) / 255 = 75 = 0x4B.
  EXPECT_EQ(screenAt(0, 0), 0x2A3B4Bu);
}

TEST_F(RasterTest, GrabImageBeyondTheSourceIsTransparentThere) {
  platform::beginDraw(platform::screen);
  platform::fillBox(0, 0, 1, 1, 0x0000FF);
  platform::endDraw();
  // Grabbing from (-1, -1) puts Screen pixel (0, 0) at grab pixel (1, 1). Grab pixels beyond the
  // Screen become 0, transparent black, while those taken from the Screen get alpha 0xFF.
  ASSERT_TRUE(platform::grabImage(platform::screen, scratchSlot, -1, -1, 3, 3));
  EXPECT_EQ(imagePixel(scratchSlot, 0, 0), 0u);
  EXPECT_EQ(imagePixel(scratchSlot, 2, 0), 0u);
  EXPECT_EQ(imagePixel(scratchSlot, 1, 1), 0xFFFF0000u) << "Screen pixels are opaque";
  EXPECT_EQ(imagePixel(scratchSlot, 2, 2), 0xFF000000u | backgroundRgb);
  platform::clearScreen(0xFFFFFF);
  platform::beginDraw(platform::screen);
  platform::blendImage(scratchSlot, 10, 10);
  platform::endDraw();
  EXPECT_EQ(screenAt(10, 10), 0xFFFFFFu) << "the part outside the source shows the target";
  EXPECT_EQ(screenAt(11, 11), 0xFF0000u);

  // A grab fails for a zero width, for a slot number one past the last slot, and for an empty
  // source slot.
  EXPECT_FALSE(platform::grabImage(platform::screen, scratchSlot, 0, 0, 0, 5));
  EXPECT_FALSE(platform::grabImage(platform::screen, platform::imageSlotCount, 0, 0, 5, 5));
  platform::releaseImages();
  EXPECT_FALSE(platform::grabImage(otherSlot, scratchSlot, 0, 0, 5, 5)) << "empty source";
}

TEST_F(RasterTest, ReleaseImagesEmptiesEverySlot) {
  makePattern(0, 2, 2);
  // Both the first and the last slot are filled, so the check covers each end of the slot range.
  makePattern(platform::imageSlotCount - 1, 2, 2);
  platform::releaseImages();
  for (std::int64_t slot : {std::int64_t{0}, platform::imageSlotCount - 1}) {
    EXPECT_EQ(platform::backend::imageWidth(slot), 0);
    EXPECT_EQ(platform::backend::imageHeight(slot), 0);
    EXPECT_EQ(imagePixel(slot, 0, 0), 0u);
  }
}

}  // namespace
