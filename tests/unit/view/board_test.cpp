// Board drawing: the empty play screen, cell marks and letters, the flash of a cell.
#include "view/board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "state/tables.h"
#include "support/colour.h"
#include "support/fixture.h"
#include "view/layout.h"
#include "view/palette.h"
#include "view/resources.h"

namespace {

using testing_support::GameTest;
using testing_support::rgb;

constexpr std::uint32_t black = 0x000000u;

// Masks off the alpha byte, so image pixels compare directly with Screen RGB values.
std::uint32_t imageRgb(std::int64_t slot, std::int64_t x, std::int64_t y) {
  return headless::imagePixel(slot, x, y) & 0xFFFFFFu;
}

// Pixels of the rectangle that differ from the colour.
std::int64_t pixelsNotOf(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height,
                         std::uint32_t colour) {
  // A result of 0 means every pixel of the rectangle has the colour.
  std::int64_t count = 0;
  for (std::int64_t y = y0; y < y0 + height; ++y) {
    for (std::int64_t x = x0; x < x0 + width; ++x) {
      count += headless::pixel(x, y) != colour;
    }
  }
  return count;
}

// Pixels of the Screen rectangle that differ from the image at (left, top) of it.
std::int64_t pixelsNotOfImage(std::int64_t slot, std::int64_t left, std::int64_t top,
                              std::int64_t x0, std::int64_t y0, std::int64_t width,
                              std::int64_t height) {
  std::int64_t count = 0;
  for (std::int64_t y = y0; y < y0 + height; ++y) {
    for (std::int64_t x = x0; x < x0 + width; ++x) {
      // The image's corner lies on the Screen at (left, top). For the sea at (3, 3), Screen pixel
      // (3, 3) is compared with image pixel (0, 0).
      count += headless::pixel(x, y) != imageRgb(slot, x - left, y - top);
    }
  }
  return count;
}

using view::cellSize;
using view::cellX;
using view::cellY;

struct Changes {
  std::int64_t inCell = 0, outside = 0;
};

// Pixels that differ between two Screen copies, inside and outside the cell's square.
Changes changesAround(const std::vector<std::uint32_t>& before,
                      const std::vector<std::uint32_t>& after, std::int64_t column,
                      std::int64_t row) {
  Changes changes;
  // Assumes a 1280 × 720 Screen copy, laid out row by row. Both copies must have that size.
  for (std::int64_t y = 0; y < 720; ++y) {
    for (std::int64_t x = 0; x < 1280; ++x) {
      const bool inCell = x >= cellX(column) && x < cellX(column) + cellSize && y >= cellY(row) &&
                          y < cellY(row) + cellSize;
      const bool changed = before[y * 1280 + x] != after[y * 1280 + x];
      (inCell ? changes.inCell : changes.outside) += changed;
    }
  }
  return changes;
}

// Shadow pixels: near black, a colour no box, letter or tile interior is drawn in.
std::int64_t darkPixels(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height) {
  std::int64_t count = 0;
  for (std::int64_t y = y0; y < y0 + height; ++y) {
    for (std::int64_t x = x0; x < x0 + width; ++x) {
      const std::uint32_t p = headless::pixel(x, y);
      // A pixel counts as dark only if all three channels are below 40.
      count += ((p >> 16) & 0xFF) < 40 && ((p >> 8) & 0xFF) < 40 && (p & 0xFF) < 40;
    }
  }
  return count;
}

class BoardTest : public GameTest {
 protected:
  void SetUp() override {
    // Gives players 1 to 4 their colour indexes, so owned cells have defined box colours. In the
    // cell table, owner p's boxes use palette index 24 + p.
    GameTest::SetUp();
    for (std::int64_t p = 1; p <= 4; ++p) {
      state::players[p].colourIndex = state::playerColourIndex(p);
    }
  }

  // Puts a fresh empty play screen up, makes the cell land and remembers its bare tile.
  void prepareCell(std::int64_t column, std::int64_t row, std::int64_t terrain) {
    // The order matters: the board is drawn first, then the terrain is set and the tile drawn,
    // then the bare cell is saved. Records are cleared last, so texts() and presentCount() only
    // count the drawCell that follows.
    view::drawBoard();
    state::board[column][row].terrain = terrain;
    view::drawTile(column, row);
    bareCell_ = cellPixels(column, row);
    headless::clearRecords();
  }

  static std::vector<std::uint32_t> cellPixels(std::int64_t column, std::int64_t row) {
    std::vector<std::uint32_t> pixels;
    for (std::int64_t y = cellY(row); y < cellY(row) + cellSize; ++y) {
      for (std::int64_t x = cellX(column); x < cellX(column) + cellSize; ++x) {
        pixels.push_back(headless::pixel(x, y));
      }
    }
    return pixels;
  }

  // The cell pixel at (dx, dy) from its corner as the bare tile showed it.
  std::uint32_t bare(std::int64_t dx, std::int64_t dy) const {
    // The bare cell is stored row by row, cellSize to a row, as cellPixels collects it.
    return bareCell_[dy * cellSize + dx];
  }

  std::vector<std::uint32_t> bareCell_;
};

TEST_F(BoardTest, EmptyPlayScreenFramesTheSeaAndTheSidePanel) {
  view::drawBoard();

  EXPECT_EQ(pixelsNotOf(0, 0, 3, 688, black), 0) << "left frame";
  EXPECT_EQ(pixelsNotOf(1097, 0, 3, 688, black), 0) << "right frame";
  EXPECT_EQ(pixelsNotOf(0, 0, 1100, 3, black), 0) << "top frame";
  // The sea image lies with its corner at (3, 3) and fills everything inside the black frame.
  EXPECT_EQ(pixelsNotOfImage(view::imageSea, 3, 3, 3, 3, 1094, 685), 0) << "sea";

  EXPECT_EQ(pixelsNotOf(1100, 0, 180, 203, black), 0) << "panel behind the player boxes";
  // The backdrop is addressed in Screen coordinates (corner at 0, 0), so it shows only where
  // nothing else covers the panel: rows 203–369 and 573–637.
  EXPECT_EQ(pixelsNotOfImage(view::imageBackdrop, 0, 0, 1100, 203, 180, 167), 0);
  EXPECT_EQ(pixelsNotOfImage(view::imageBackdrop, 0, 0, 1100, 573, 180, 65), 0)
      << "no turn-number box yet";
  EXPECT_EQ(pixelsNotOfImage(view::imageDoneNormal, 1100, 638, 1100, 638, 180, 50), 0);

  // The buttons lie on a black panel that shows as a frame above and to the right of each.
  EXPECT_EQ(pixelsNotOf(1100, 370, 180, 3, black), 0);
  EXPECT_EQ(pixelsNotOf(1277, 370, 3, 203, black), 0);
  const std::vector<std::string> labels = {"City 2", "Navy 4", "Fort 3", "Army 1"};
  // Button b spans rows 373 + 50b to 419 + 50b, followed by a 3-row black gap. For b = 3 the gap
  // is rows 570–572, ending at 573 where the backdrop resumes. Its right edge is at x 1276,
  // leaving columns 1277–1279 black.
  for (std::int64_t b = 0; b < 4; ++b) {
    const std::int64_t y = 373 + 50 * b;
    EXPECT_EQ(headless::pixel(1100, y), rgb(view::colourButton)) << labels[b];
    EXPECT_EQ(headless::pixel(1276, y + 46), rgb(view::colourButton)) << labels[b];
    EXPECT_EQ(pixelsNotOf(1100, y + 47, 180, 3, black), 0) << "gap below " << labels[b];
  }
  std::vector<std::string> drawnLabels;
  for (const auto& t : headless::texts()) {
    // Button labels are told apart from other texts by their x of 1145. Each sits 9 rows below its
    // button's top: 382, 432, 482, 532.
    if (t.x == 1145) {
      drawnLabels.push_back(t.text);
      EXPECT_EQ(t.colour, view::colour(view::colourButtonLabel)) << t.text;
      EXPECT_EQ(t.y, 382 + 50 * (static_cast<std::int64_t>(drawnLabels.size()) - 1)) << t.text;
    }
  }
  EXPECT_EQ(drawnLabels, labels);

  EXPECT_EQ(headless::pixel(5, 716), rgb(view::colourFooter)) << "footer drawn";
}

TEST_F(BoardTest, TileCornersShowTheSeaUnderTheirTransparentOutline) {
  view::drawBoard();
  const std::int64_t tile = 11;
  state::board[1][1].terrain = tile;
  view::drawTile(1, 1);
  std::int64_t seaShown = 0, tileShown = 0;
  // Cell (1, 1) puts the 95 × 95 tile at Screen (27, 12), so the sea image pixel is Screen minus
  // 3. Partly transparent pixels are left unchecked.
  for (std::int64_t dy = 0; dy < 95; ++dy) {
    for (std::int64_t dx = 0; dx < 95; ++dx) {
      const std::uint32_t alpha = headless::imagePixel(tile, dx, dy) >> 24;
      const std::uint32_t shown = headless::pixel(27 + dx, 12 + dy);
      if (alpha == 0) {
        seaShown += shown == imageRgb(view::imageSea, 24 + dx, 9 + dy);
        EXPECT_EQ(shown, imageRgb(view::imageSea, 24 + dx, 9 + dy)) << dx << ", " << dy;
      } else if (alpha == 255) {
        tileShown += shown == imageRgb(tile, dx, dy);
        EXPECT_EQ(shown, imageRgb(tile, dx, dy)) << dx << ", " << dy;
      }
    }
  }
  EXPECT_GT(seaShown, 0) << "the tile has a transparent outside";
  // At least 4225 fully opaque pixels must show the tile exactly.
  EXPECT_GT(tileShown, 65 * 65 - 1);
}

struct CellCase {
  const char* name;
  std::int64_t owner, goldMine, fort, city, blinkA, blinkB;
  std::int64_t leftBox, rightBox;  // Palette index of the box, 0 for none
  const char* leftLetter;          // "" for none
  std::int64_t leftColour;
  const char* rightLetter;
  std::int64_t rightColour;
};

// In this table, an unowned gold mine gets a left box 24 with a "G". An unowned fort or city shows
// nothing. A city's "C" takes the left box, even over a gold mine, and a fort's "F" takes the
// right one. blinkA turns both boxes to 7 and blinkB to 8, whatever the owner.
const CellCase cellCases[] = {
    {"unowned plain", 0, 0, 0, 0, 0, 0, 0, 0, "", 0, "", 0},
    {"unowned gold mine", 0, 1, 0, 0, 0, 0, 24, 0, "G", 6, "", 0},
    {"unowned with fort and city", 0, 0, 1, 1, 0, 0, 0, 0, "", 0, "", 0},
    {"unowned gold mine with fort and city", 0, 1, 1, 1, 0, 0, 24, 0, "G", 6, "", 0},
    {"owned plain", 2, 0, 0, 0, 0, 0, 26, 26, "", 0, "", 0},
    {"owned gold mine", 1, 1, 0, 0, 0, 0, 25, 25, "G", 6, "", 0},
    {"owned with city", 3, 0, 0, 1, 0, 0, 27, 27, "C", 5, "", 0},
    {"owned with fort", 4, 0, 1, 0, 0, 0, 28, 28, "", 0, "F", 5},
    {"owned with city and fort", 4, 0, 1, 1, 0, 0, 28, 28, "C", 5, "F", 5},
    {"city on a gold mine", 2, 1, 0, 1, 0, 0, 26, 26, "C", 5, "", 0},
    {"unowned plain, red half of a flash", 0, 0, 0, 0, 1, 0, 7, 7, "", 0, "", 0},
    {"unowned plain, grey half of a flash", 0, 0, 0, 0, 0, 1, 8, 8, "", 0, "", 0},
    {"unowned gold mine, red half", 0, 1, 0, 0, 1, 0, 7, 7, "G", 6, "", 0},
    {"owned with fort, grey half", 1, 0, 1, 0, 0, 1, 8, 8, "", 0, "F", 5},
};

TEST_F(BoardTest, CellShowsItsBoxesAndLetters) {
  const std::int64_t column = 4, row = 3;
  for (const CellCase& c : cellCases) {
    SCOPED_TRACE(c.name);
    prepareCell(column, row, 15);
    state::Cell& cell = state::board[column][row];
    cell.owner = c.owner;
    cell.goldMine = c.goldMine;
    cell.fort = c.fort;
    cell.city = c.city;
    state::gameState.blinkA = c.blinkA;
    state::gameState.blinkB = c.blinkB;
    view::drawCell(column, row);

    struct Mark {
      std::int64_t dx;  // box offset from the cell's corner
      std::int64_t box;
      std::string letter;
      std::int64_t letterColour;
    };
    const Mark marks[] = {{20, c.leftBox, c.leftLetter, c.leftColour},
                          {50, c.rightBox, c.rightLetter, c.rightColour}};
    std::vector<headless::TextRecord> expectedTexts;
    // Marks which cell pixels lie in a drawn box: 25 wide, rows 30–64. Only these may differ from
    // the bare tile.
    std::vector<bool> inMark(cellSize * cellSize, false);
    for (const Mark& m : marks) {
      const std::int64_t boxX = cellX(column) + m.dx;
      const std::int64_t boxY = cellY(row) + 30;
      if (m.box != 0) {
        for (std::int64_t dy = 30; dy < 65; ++dy) {
          for (std::int64_t dx = m.dx; dx < m.dx + 25; ++dx) {
            inMark[dy * cellSize + dx] = true;
          }
        }
        // The letter's ink stays off the box's left column and its top and bottom rows.
        EXPECT_EQ(pixelsNotOf(boxX, boxY, 25, 1, rgb(m.box)), 0) << "top of box " << m.dx;
        EXPECT_EQ(pixelsNotOf(boxX, boxY + 34, 25, 1, rgb(m.box)), 0) << "bottom of box " << m.dx;
        EXPECT_EQ(pixelsNotOf(boxX, boxY, 1, 35, rgb(m.box)), 0) << "left of box " << m.dx;
        if (m.letter.empty()) {
          EXPECT_EQ(pixelsNotOf(boxX, boxY, 25, 35, rgb(m.box)), 0) << "plain box " << m.dx;
        }
      }
      if (!m.letter.empty()) {
        // Each letter is drawn twice: first in black one pixel right of the box's edge as a
        // shadow, then in its colour one pixel further. The records are compared in order, so this
        // order must match drawCell's.
        expectedTexts.push_back({m.letter, boxX + 1, boxY, view::colour(view::colourBlack)});
        expectedTexts.push_back({m.letter, boxX + 2, boxY, view::colour(m.letterColour)});
        // At least 21 pixels of the box must be exactly the letter's colour.
        EXPECT_GT(25 * 35 - pixelsNotOf(boxX, boxY, 25, 35, rgb(m.letterColour)), 20)
            << "ink of " << m.letter;
        EXPECT_GT(darkPixels(boxX, boxY, 25, 35), 5) << "shadow of " << m.letter;
      }
    }

    const auto& texts = headless::texts();
    ASSERT_EQ(texts.size(), expectedTexts.size());
    for (std::size_t t = 0; t < texts.size(); ++t) {
      EXPECT_EQ(texts[t].text, expectedTexts[t].text) << "text " << t;
      EXPECT_EQ(texts[t].x, expectedTexts[t].x) << "text " << t;
      EXPECT_EQ(texts[t].y, expectedTexts[t].y) << "text " << t;
      EXPECT_EQ(texts[t].colour, expectedTexts[t].colour) << "text " << t;
    }

    std::int64_t changedOutsideMarks = 0;
    for (std::int64_t dy = 0; dy < cellSize; ++dy) {
      for (std::int64_t dx = 0; dx < cellSize; ++dx) {
        changedOutsideMarks += !inMark[dy * cellSize + dx] &&
                               headless::pixel(cellX(column) + dx, cellY(row) + dy) != bare(dx, dy);
      }
    }
    EXPECT_EQ(changedOutsideMarks, 0);
    // The tile, then the marks; a cell without marks draws nothing more to show.
    const bool marked = c.leftBox != 0 || c.rightBox != 0;
    // A cell without boxes presents only once, after the tile.
    EXPECT_EQ(headless::presentCount(), marked ? 2 : 1) << "the tile, then the marks";
  }
}

TEST_F(BoardTest, MarksSitAtTheCornersOfTheGrid) {
  struct Case {
    std::int64_t column, row, leftBoxX, boxY;
  };
  // Boxes sit 20 and 30 right and 30 down from the cell's corner. Cell (1, 1) gives (47, 42) and
  // cell (11, 7) gives (997, 612), so cells step 95 pixels in each direction.
  const Case cases[] = {{1, 1, 47, 42}, {11, 7, 997, 612}};
  for (const Case& c : cases) {
    prepareCell(c.column, c.row, 22);
    state::board[c.column][c.row].owner = 3;
    view::drawCell(c.column, c.row);
    // Owner 3's boxes use palette index 27.
    const std::uint32_t owner = rgb(27);
    EXPECT_EQ(pixelsNotOf(c.leftBoxX, c.boxY, 25, 35, owner), 0);
    EXPECT_EQ(pixelsNotOf(c.leftBoxX + 30, c.boxY, 25, 35, owner), 0);
    EXPECT_NE(headless::pixel(c.leftBoxX - 1, c.boxY), owner);
    // The left box ends at +25, and the right one starts at +30, leaving a 5-pixel gap.
    EXPECT_NE(headless::pixel(c.leftBoxX + 25, c.boxY), owner) << "gap between the boxes";
    EXPECT_NE(headless::pixel(c.leftBoxX, c.boxY - 1), owner);
    EXPECT_NE(headless::pixel(c.leftBoxX, c.boxY + 35), owner);
  }
}

TEST_F(BoardTest, OwnerChangeLeavesNoTraceOfTheOldOwner) {
  const std::int64_t column = 6, row = 5;
  prepareCell(column, row, 18);
  state::Cell& cell = state::board[column][row];
  cell.owner = 1;
  cell.fort = 1;
  cell.city = 1;
  view::drawCell(column, row);
  cell.owner = 2;
  cell.fort = 0;
  cell.city = 0;
  // The redraw after the change must match a fresh draw of owner 2 exactly. No pixel may keep
  // owner 1's colour (palette 25) or the old letters.
  view::drawCell(column, row);
  const std::vector<std::uint32_t> changed = cellPixels(column, row);

  prepareCell(column, row, 18);
  view::drawCell(column, row);
  EXPECT_EQ(changed, cellPixels(column, row));
  EXPECT_EQ(pixelsNotOf(cellX(column), cellY(row), cellSize, cellSize, rgb(25)),
            cellSize * cellSize);
}

TEST_F(BoardTest, BlinkFlashesRedThenGreyThreeTimesAndEndsInTheNormalLook) {
  const std::int64_t column = 9, row = 2;
  prepareCell(column, row, 13);
  state::Cell& cell = state::board[column][row];
  cell.owner = 4;
  cell.fort = 1;
  view::drawCell(column, row);
  const std::vector<std::uint32_t> normal = cellPixels(column, row);
  const std::vector<std::uint32_t> before = headless::screenCopy();
  headless::clearRecords();
  // The colour of the left box while each pause of the flash lasts.
  std::vector<std::uint32_t> phases;
  headless::setSleepHook([&](std::int64_t) {
    // Samples the left box one pixel inside its corner at each pause, giving one colour per pause.
    phases.push_back(headless::pixel(cellX(column) + 21, cellY(row) + 31));
  });

  view::blinkCell(column, row, view::Flash::own);

  const std::uint32_t red = rgb(view::colourBlinkRed), grey = rgb(view::colourGrey);
  EXPECT_EQ(phases, (std::vector<std::uint32_t>{red, grey, red, grey, red, grey}));
  EXPECT_EQ(state::gameState.blinkA, 0);
  EXPECT_EQ(state::gameState.blinkB, 0);
  EXPECT_EQ(cellPixels(column, row), normal);
  EXPECT_EQ(headless::sleeps(), std::vector<std::int64_t>(6, 100));
  const auto& presents = headless::presentTimesUs();
  // Seven redraws present twice each: six flash halves, then the normal look. Present times are in
  // microseconds, so 100000 is the 100 ms pause.
  ASSERT_EQ(presents.size(), 14u);
  // Each redraw presents twice; the pause falls between one redraw and the next.
  for (std::size_t draw = 1; draw < 7; ++draw) {
    // Redraw d's first present (index 2d) must come at least one pause after the previous redraw's
    // last (index 2d − 1).
    EXPECT_GE(presents[2 * draw] - presents[2 * draw - 1], 100000) << "before redraw " << draw;
  }
  EXPECT_LT(presents[13] - presents[12], 100000) << "no pause within the last redraw";

  EXPECT_EQ(changesAround(before, headless::screenCopy(), column, row).outside, 0);
}

TEST_F(BoardTest, CellRedrawLeavesEveryOtherPixelAlone) {
  view::drawBoard();
  for (std::int64_t column = 1; column <= 11; ++column) {
    // Columns 1–11 get terrains 12–22, so neighbours differ and any spill of the redrawn cell onto
    // them would show.
    state::board[column][4].terrain = 11 + (column % 12);
    view::drawTile(column, 4);
  }
  const std::int64_t column = 5, row = 4;
  state::board[column][row].owner = 2;
  state::board[column][row].goldMine = 1;
  const std::vector<std::uint32_t> before = headless::screenCopy();
  view::drawCell(column, row);
  const Changes changes = changesAround(before, headless::screenCopy(), column, row);
  EXPECT_GT(changes.inCell, 0);
  EXPECT_EQ(changes.outside, 0);
}

}  // namespace
