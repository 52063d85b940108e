// Every text of the layout keeps its ink inside its box: side panel, footer, message line, help
// pages, cell letters and the Done picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "flow/help.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/fixture.h"
#include "view/panel.h"
#include "view/resources.h"

namespace {

// Rows and columns, both ends included.
struct Box {
  // Inclusive pixel bounds in Screen coordinates. inkOf reports "no ink" as a top greater than the
  // bottom.
  std::int64_t left, top, right, bottom;
};

// The texts are drawn into a spare image larger than the Screen, so that ink below or beside
// the Screen is measured instead of cut off.
constexpr std::int64_t canvas = 90;
// A blank border of this width lies on every side of the canvas, giving a 1480 by 920 image whose
// pixel (margin, margin) is Screen (0, 0).
constexpr std::int64_t margin = 100;
constexpr std::int64_t canvasWidth = 1280 + 2 * margin, canvasHeight = 720 + 2 * margin;

// The ink of the text drawn alone at (x, y) in Screen coordinates; none when top > bottom.
Box inkOf(std::int64_t font, std::int64_t x, std::int64_t y, const std::string& text) {
  // Clearing the whole canvas to black before each text keeps ink left by the previous text out of
  // this measurement.
  platform::beginDraw(canvas);
  platform::fillBox(0, 0, canvasWidth, canvasHeight, 0);
  platform::setFont(font);
  platform::drawText(x + margin, y + margin, text, 0xFFFFFF);
  platform::endDraw();
  // The box starts inverted so that the first inked pixel sets every bound. With no ink it stays
  // at top 920 and bottom −1.
  Box ink{canvasWidth, canvasHeight, -1, -1};
  // Only rows from 60 above to 90 below the text origin are scanned, clamped to the image, which
  // bounds the work per text. Ink outside that band would go uncounted.
  const std::int64_t first = std::max<std::int64_t>(y + margin - 60, 0);
  const std::int64_t last = std::min<std::int64_t>(y + margin + 90, canvasHeight);
  for (std::int64_t row = first; row < last; ++row) {
    for (std::int64_t column = 0; column < canvasWidth; ++column) {
      // Alpha is masked off, so any pixel with a non-zero colour counts as ink.
      if ((headless::imagePixel(canvas, column, row) & 0xFFFFFFu) == 0) continue;
      ink.left = std::min(ink.left, column - margin);
      ink.right = std::max(ink.right, column - margin);
      ink.top = std::min(ink.top, row - margin);
      ink.bottom = std::max(ink.bottom, row - margin);
    }
  }
  return ink;
}

// One place where the layout writes text: font, drawing origin, optional shadow offset, the box
// its ink must stay within, and sample strings drawn there one at a time.
struct Placement {
  std::string what;
  std::int64_t font;
  std::int64_t x, y;              // x 0: centred on x 640 as a message is
  std::int64_t shadowX, shadowY;  // where the shadow lies from the text; 0, 0 without one
  Box box;
  std::vector<std::string> texts;
};

std::vector<Placement> layoutTexts() {
  std::vector<Placement> all;
  for (std::int64_t slot = 1; slot <= 4; ++slot) {
    // Player boxes stack 50 rows apart. Slot 3 has y0 100, so its text is at row 112 and its box
    // covers rows 103..149.
    const std::int64_t y0 = 50 * (slot - 1);
    all.push_back({"player box " + std::to_string(slot),
                   view::fontPanel,
                   1108,
                   y0 + 12,
                   0,
                   0,
                   {1100, y0 + 3, 1276, y0 + 49},
                   {"PC-1 (40/30)", "PC-2 (40/30)", "PC-3 (40/30)", "YOU  (40/30)"}});
  }
  // Action buttons use the same box shape as the player boxes but write their label further right,
  // at x 1145.
  for (const std::int64_t y : {370, 420, 470, 520}) {
    all.push_back({"action button at " + std::to_string(y),
                   view::fontPanel,
                   1145,
                   y + 12,
                   0,
                   0,
                   {1100, y + 3, 1276, y + 49},
                   {"City 2", "Navy 4", "Fort 3", "Army 1"}});
  }
  // Its shadow lies one column left and one row down, at (1120, 590).
  all.push_back({"turn number",
                 view::fontPanel,
                 1121,
                 589,
                 -1,
                 1,
                 {1100, 583, 1276, 626},
                 {"Zug Nr. 1", "Zug Nr. 399"}});
  all.push_back({"footer title", view::fontPanel, 14, 688, 1, 1, {0, 688, 239, 719}, {"TERRANOX"}});
  all.push_back({"credit text",
                 view::fontPanel,
                 1054,
                 688,
                 1,
                 1,
                 {1040, 688, 1279, 719},
                 {std::string(view::creditText)}});
  // An x of 0 makes the test centre each string itself. One sample carries a non-ASCII letter,
  // whose accent and descenders must still stay within rows 691..716.
  all.push_back({"message line",
                 view::fontPanel,
                 0,
                 690,
                 0,
                 1,
                 {243, 691, 1039, 716},
                 {"Army: ANGRIFF - erfolgreich !!!", "Jetzt geht's los <Taste druecken>",
                  "Information gewuenscht ? <j>/<n>", "Neustart ? <J>/<N>",
                  "Stadt 10 , 7 wurde durch eine Seuche zerstört !!!",
                  "Citybau: Hier ist doch schon eine Stadt \?\?!!",
                  "Navy: Keine Kueste zum Anlanden vorhanden !!", "PC-3 hat's erwischt",
                  "Beenden <esc> ; Blaettern <re> <li>", "Sieger ist YOU  <Taste>"}});
  // Line n and line n + helpLinesPerPage are the lines at the same place on the first and second
  // page, so both are drawn at this position.
  for (std::int64_t line = 1; line <= flow::helpLinesPerPage; ++line) {
    // Each line has its 25 rows of the page to itself.
    const std::int64_t y = 25 * line - 5;
    all.push_back({"help line " + std::to_string(line),
                   view::fontHelp,
                   25,
                   y,
                   0,
                   0,
                   {0, y, 1279, y + 24},
                   {std::string(flow::helpLine(line)),
                    std::string(flow::helpLine(line + flow::helpLinesPerPage))}});
  }
  for (const std::int64_t row : {1, 7}) {
    // Rows 1 and 7 give y 42 and 612. The left letter sits at x 49 and the right one at x 1029,
    // each in a box 25 columns wide and 35 rows tall.
    const std::int64_t y = 95 * row - 53;
    all.push_back({"left letter, row " + std::to_string(row),
                   view::fontLetter,
                   95 - 46,
                   y,
                   -1,
                   0,
                   {95 - 48, y, 95 - 24, y + 34},
                   {"G", "C"}});
    all.push_back({"right letter, row " + std::to_string(row),
                   view::fontLetter,
                   95 * 11 - 16,
                   y,
                   -1,
                   0,
                   {95 * 11 - 18, y, 95 * 11 + 6, y + 34},
                   {"F"}});
  }
  // Done is written into its picture at (40, 8); the picture stands at (1100, 638).
  all.push_back({"Done", view::fontLetter, 1140, 646, 0, 0, {1100, 641, 1276, 687}, {"Done"}});
  return all;
}

using LayoutTextTest = testing_support::GameTest;

// Each string is drawn alone, once at its origin and once at its shadow origin, and both inks must
// lie inside the placement's box.
TEST_F(LayoutTextTest, EveryTextKeepsItsInkInsideItsBox) {
  // The canvas image is created once here, and inkOf redraws into it for every string.
  ASSERT_TRUE(platform::createImage(canvas, canvasWidth, canvasHeight));
  for (const Placement& p : layoutTexts()) {
    for (const std::string& text : p.texts) {
      std::int64_t x = p.x;
      // Centring uses the width measured in the placement's own font. For example, a 301 pixel
      // string starts at 640 − 150 = 490.
      if (x == 0) {
        platform::beginDraw(canvas);
        platform::setFont(p.font);
        x = 640 - platform::textWidth(text) / 2;
        platform::endDraw();
      }
      std::vector<std::pair<std::int64_t, std::int64_t>> origins = {{x, p.y}};
      // Text and shadow are measured separately, so each one must fit the box on its own.
      if (p.shadowX != 0 || p.shadowY != 0) origins.emplace_back(x + p.shadowX, p.y + p.shadowY);
      for (const auto& [ox, oy] : origins) {
        const Box ink = inkOf(p.font, ox, oy, text);
        // An inkless result would pass the containment check, because its bounds stay inverted. A
        // string that draws nothing therefore stops the test here.
        ASSERT_LE(ink.top, ink.bottom) << p.what << ": \"" << text << "\" leaves no ink";
        EXPECT_TRUE(ink.left >= p.box.left && ink.right <= p.box.right && ink.top >= p.box.top &&
                    ink.bottom <= p.box.bottom)
            << p.what << ": \"" << text << "\" at (" << ox << ", " << oy << ") inks columns "
            << ink.left << ".." << ink.right << ", rows " << ink.top << ".." << ink.bottom
            << "; its box is " << p.box.left << ".." << p.box.right << ", " << p.box.top << ".."
            << p.box.bottom;
      }
    }
  }
}

}  // namespace
