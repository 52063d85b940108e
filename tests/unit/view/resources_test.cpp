// Palette, fonts and built-in images: colour byte order, font sizes, tile cutting, Done pictures.
#include "view/resources.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/common/backend.h"
#include "platform/platform.h"
#include "state/tables.h"
#include "support/colour.h"
#include "support/fixture.h"
#include "view/palette.h"

namespace {

using testing_support::GameTest;

using ResourcesTest = GameTest;

// The slot's pixel with alpha masked off, read as 0xRRGGBB.
std::uint32_t rgbAt(std::int64_t slot, std::int64_t x, std::int64_t y) {
  return headless::imagePixel(slot, x, y) & 0xFFFFFFu;
}

// view::colour and the palette table both hold 0xBBGGRR. Entry 7, 0x0000FF, has its red in the low
// byte.
TEST_F(ResourcesTest, PaletteHoldsRedInTheLowByte) {
  struct Case {
    std::int64_t index;
    std::int64_t bbggrr;
  };
  const Case cases[] = {
      {1, 0x000FB9},  {2, 0x0A645A},  {3, 0xB41E1E},  {4, 0x000000},  {7, 0x0000FF},
      {13, 0x8C008C}, {14, 0x1E001E}, {24, 0xFAAFC8}, {26, 0xBE961E}, {28, 0x3CA0A0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view::colour(c.index), c.bbggrr) << "entry " << c.index;
    EXPECT_EQ(state::palette[c.index], c.bbggrr) << "entry " << c.index;
  }
}

// On the Screen, a palette value reads back as 0xRRGGBB. Entry 26, 0xBE961E, lands as 0x1E96BE,
// with red and blue swapped.
TEST_F(ResourcesTest, PaletteColourReachesTheScreenAsThatColour) {
  platform::beginDraw(platform::screen);
  platform::fillBox(10, 10, 4, 4, view::colour(view::colourMessage));
  platform::fillBox(20, 10, 4, 4, view::colour(26));
  platform::endDraw();
  EXPECT_EQ(headless::pixel(11, 11), 0xB90F00u);
  EXPECT_EQ(headless::pixel(21, 11), 0x1E96BEu);
}

// Compares widths of one sample string. The letter font must come out wider than the panel font,
// and the help font only needs a non-zero width.
TEST_F(ResourcesTest, LetterFontIsLargerThanPanelFont) {
  platform::beginDraw(platform::screen);
  platform::setFont(view::fontPanel);
  const std::int64_t panel = platform::textWidth("GCF Done");
  platform::setFont(view::fontLetter);
  const std::int64_t letter = platform::textWidth("GCF Done");
  platform::setFont(view::fontHelp);
  const std::int64_t help = platform::textWidth("GCF Done");
  platform::endDraw();
  EXPECT_GT(panel, 0);
  EXPECT_GT(help, 0);
  EXPECT_GT(letter, panel);
}

// The sea image is 1094 by 685, smaller than the Screen, while both Done pictures match the 180 by
// 50 button.
TEST_F(ResourcesTest, ImageSlotsHaveTheirSizes) {
  struct Case {
    std::int64_t slot, width, height;
  };
  const Case cases[] = {
      {view::imageBackdrop, 1280, 720}, {view::imageTileSheet, 320, 620},
      {view::imageSea, 1094, 685},      {view::imageDoneNormal, 180, 50},
      {view::imageDoneLit, 180, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::backend::imageWidth(c.slot), c.width) << "slot " << c.slot;
    EXPECT_EQ(platform::backend::imageHeight(c.slot), c.height) << "slot " << c.slot;
  }
}

// Tiles 11..22 are cut row by row, three per row, as 95 by 95 squares 100 apart behind a 3 pixel
// border. Tile 16 has index 5, so it sits in column 2, row 1, and comes from (203, 103).
TEST_F(ResourcesTest, EachTileIsItsRectangleOfTheSheetWithAlpha) {
  for (std::int64_t n = 11; n <= 22; ++n) {
    ASSERT_EQ(platform::backend::imageWidth(n), 95) << "tile " << n;
    ASSERT_EQ(platform::backend::imageHeight(n), 95) << "tile " << n;
    const std::int64_t left = 3 + 100 * ((n - 11) % 3);
    const std::int64_t top = 3 + 100 * ((n - 11) / 3);
    std::int64_t mismatches = 0;
    for (std::int64_t y = 0; y < 95; ++y) {
      for (std::int64_t x = 0; x < 95; ++x) {
        // Whole pixels are compared, alpha included, so the cut must keep the sheet's
        // transparency.
        mismatches += headless::imagePixel(n, x, y) !=
                      headless::imagePixel(view::imageTileSheet, left + x, top + y);
      }
    }
    EXPECT_EQ(mismatches, 0) << "tile " << n << " cut from (" << left << ", " << top << ")";
  }
}

// Rows 3 and 49 hold equal red and blue with no green at both edges. The top three rows and
// columns 177..179 are black.
TEST_F(ResourcesTest, DonePicturesRunTheirGradientsInsideABlackBand) {
  struct Case {
    std::int64_t slot;
    std::uint32_t top, bottom;  // red and blue of rows 3 and 49
  };
  const Case cases[] = {{view::imageDoneNormal, 133, 32}, {view::imageDoneLit, 36, 137}};
  for (const Case& c : cases) {
    // Column 0 stays clear of the text, which starts at x 40.
    EXPECT_EQ(rgbAt(c.slot, 0, 3), c.top << 16 | c.top) << "slot " << c.slot;
    EXPECT_EQ(rgbAt(c.slot, 176, 3), c.top << 16 | c.top) << "slot " << c.slot;
    EXPECT_EQ(rgbAt(c.slot, 0, 49), c.bottom << 16 | c.bottom) << "slot " << c.slot;
    EXPECT_EQ(rgbAt(c.slot, 176, 49), c.bottom << 16 | c.bottom) << "slot " << c.slot;
    for (std::int64_t x = 0; x < 180; ++x) {
      for (std::int64_t y = 0; y < 3; ++y) {
        EXPECT_EQ(rgbAt(c.slot, x, y), 0u) << "slot " << c.slot << " at " << x << ", " << y;
      }
    }
    for (std::int64_t y = 0; y < 50; ++y) {
      for (std::int64_t x = 177; x < 180; ++x) {
        EXPECT_EQ(rgbAt(c.slot, x, y), 0u) << "slot " << c.slot << " at " << x << ", " << y;
      }
    }
  }
}

TEST_F(ResourcesTest, DonePicturesMixEveryRowExactly) {
  // Rows 3..49 run from A towards B over rows 0..50: A x (50 - y) / 50 + B x y / 50 per
  // channel, rounded down, in whole numbers. Checked beside the word on both sides.
  platform::beginDraw(platform::screen);
  platform::setFont(view::fontLetter);
  // The word's end decides which columns the row check skips, counting from x 40, where the word
  // starts.
  const std::int64_t wordEnd = 40 + platform::textWidth("Done");
  platform::endDraw();
  // The skipped band must end before column 177, where the black right band begins, so checked
  // columns remain on both sides of the word.
  ASSERT_LT(wordEnd + 2, 177);
  struct Case {
    std::int64_t slot, a, b;
  };
  const Case cases[] = {{view::imageDoneNormal, view::colourDoneLight, view::colourDoneDark},
                        {view::imageDoneLit, view::colourDoneDark, view::colourDoneLight}};
  for (const Case& c : cases) {
    const std::uint32_t a = testing_support::rgb(c.a), b = testing_support::rgb(c.b);
    for (std::int64_t y = 3; y < 50; ++y) {
      std::uint32_t expected = 0;
      for (const int shift : {16, 8, 0}) {
        // Per channel the sum is at most 255 × 50, well inside 32 bits. With A 200 and B 0 at row
        // 3, it gives 200 × 47 / 50 = 188.
        const std::uint32_t mixed = (((a >> shift) & 0xFF) * static_cast<std::uint32_t>(50 - y) +
                                     ((b >> shift) & 0xFF) * static_cast<std::uint32_t>(y)) /
                                    50;
        expected |= mixed << shift;
      }
      for (std::int64_t x = 0; x < 177; ++x) {
        // Columns from 38 to one past the word's end are skipped, because the yellow letters
        // replace the gradient there.
        if (x >= 38 && x < wordEnd + 2) continue;
        ASSERT_EQ(rgbAt(c.slot, x, y), expected) << "slot " << c.slot << " at " << x << ", " << y;
      }
    }
  }
}

TEST_F(ResourcesTest, DonePicturesCarryTheWordInYellow) {
  headless::clearRecords();
  // prepareImages runs again here so its text records can be read, after it returns the empty
  // string.
  ASSERT_EQ(view::prepareImages(), "");
  std::int64_t doneTexts = 0;
  for (const auto& t : headless::texts()) {
    if (t.text == "Done") {
      ++doneTexts;
      // Each Done record names an image slot as its target, so the word goes into the pictures and
      // not onto the Screen.
      EXPECT_TRUE(t.target == view::imageDoneNormal || t.target == view::imageDoneLit);
      EXPECT_EQ(t.x, 40);
      EXPECT_EQ(t.y, 8);
      EXPECT_EQ(t.colour, view::colour(view::colourYellow));
    }
  }
  EXPECT_EQ(doneTexts, 2);
  // Drawn into image slots, the pictures change nothing on the Screen: no frame to wait for.
  EXPECT_EQ(headless::presentCount(), 0);
  for (const std::int64_t slot : {view::imageDoneNormal, view::imageDoneLit}) {
    std::int64_t yellow = 0;
    for (std::int64_t y = 3; y < 50; ++y) {
      for (std::int64_t x = 40; x < 177; ++x) {
        // Yellow is 0xFFFF00 in the picture's 0xRRGGBB. More than 30 such pixels show that the
        // word was actually inked.
        yellow += rgbAt(slot, x, y) == 0xFFFF00u;
      }
    }
    EXPECT_GT(yellow, 30) << "slot " << slot;
  }
}

}  // namespace
