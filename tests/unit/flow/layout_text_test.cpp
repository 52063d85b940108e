// Every text of the layout keeps its ink inside its box: side panel, footer, message line, help
// pages, cell letters and the Done picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "flow/help.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/fixture.h"
#include "view/layout.h"
#include "view/panel.h"
#include "view/resources.h"

namespace {

// Rows and columns, both ends included.
struct Box {
  std::int64_t left, top, right, bottom;
};

// The texts are drawn into a spare image larger than the Screen, so that ink below or beside
// the Screen is measured instead of cut off.
constexpr std::int64_t canvas = 90;
constexpr std::int64_t margin = 100;
constexpr std::int64_t canvasWidth = 1280 + 2 * margin, canvasHeight = 720 + 2 * margin;

// The ink of the text drawn alone at (x, y) in Screen coordinates; none when top > bottom.
Box inkOf(std::int64_t font, std::int64_t x, std::int64_t y, const std::string& text) {
  platform::beginDraw(canvas);
  platform::fillBox(0, 0, canvasWidth, canvasHeight, 0);
  platform::setFont(font);
  platform::drawText(x + margin, y + margin, text, 0xFFFFFF);
  platform::endDraw();
  Box ink{canvasWidth, canvasHeight, -1, -1};
  const std::int64_t first = std::max<std::int64_t>(y + margin - 60, 0);
  const std::int64_t last = std::min<std::int64_t>(y + margin + 90, canvasHeight);
  for (std::int64_t row = first; row < last; ++row) {
    for (std::int64_t column = 0; column < canvasWidth; ++column) {
      if ((headless::imagePixel(canvas, column, row) & 0xFFFFFFu) == 0) continue;
      ink.left = std::min(ink.left, column - margin);
      ink.right = std::max(ink.right, column - margin);
      ink.top = std::min(ink.top, row - margin);
      ink.bottom = std::max(ink.bottom, row - margin);
    }
  }
  return ink;
}

struct Placement {
  std::string what;
  std::int64_t font;
  std::int64_t x, y;              // x 0: centred on x 640 as a message is
  std::int64_t shadowX, shadowY;  // where the shadow lies from the text; 0, 0 without one
  Box box;
  std::vector<std::string> texts;
};

// The rectangle's rows and columns, both ends included.
Box inside(const view::Rect& r) { return {r.x, r.y, r.x + r.width - 1, r.y + r.height - 1}; }

// A text of the panel font drawn over its shadow.
Placement shadowed(std::string what, view::Point at, view::Point shadow, const view::Rect& box,
                   std::vector<std::string> texts) {
  return {std::move(what), view::fontPanel, at.x,        at.y,
          shadow.x - at.x, shadow.y - at.y, inside(box), std::move(texts)};
}

std::vector<Placement> layoutTexts() {
  std::vector<Placement> all;
  const std::vector<std::string> playerTexts = {"PC-1 (40/30)", "PC-2 (40/30)", "PC-3 (40/30)",
                                                "YOU  (40/30)"};
  const std::vector<std::string> labels = {"City 2", "Navy 4", "Fort 3", "Army 1"};
  const auto rowBox = [](std::int64_t y0) {
    return inside({view::panelX, y0 + view::boxInset, view::boxWidth, view::boxHeight});
  };
  for (std::int64_t slot = 1; slot <= 4; ++slot) {
    const std::int64_t y0 = view::playerRowY(slot);
    all.push_back({"player box " + std::to_string(slot), view::fontPanel, view::playerTextX,
                   y0 + view::textDy, 0, 0, rowBox(y0), playerTexts});
  }
  for (std::int64_t action = state::actionCity; action <= state::actionArmy; ++action) {
    const std::int64_t y0 = view::actionRowY(action);
    all.push_back({"action button at " + std::to_string(y0), view::fontPanel, view::actionLabelX,
                   y0 + view::textDy, 0, 0, rowBox(y0), labels});
  }
  all.push_back(shadowed("turn number", view::turnNumberText, view::turnNumberShadow,
                         view::turnNumberBox.inner, {"Zug Nr. 1", "Zug Nr. 399"}));
  all.push_back(shadowed("footer title", view::titleText, view::titleShadow, view::titleBox.outer,
                         {"TERRANOX"}));
  all.push_back(shadowed("credit text", view::creditTextAt, view::creditShadow,
                         view::creditBox.outer, {std::string(view::creditText)}));
  all.push_back({"message line",
                 view::fontPanel,
                 0,
                 view::messageY,
                 0,
                 1,
                 inside(view::messageBox.inner),
                 {"Army: ANGRIFF - erfolgreich !!!", "Jetzt geht's los <Taste druecken>",
                  "Information gewuenscht ? <j>/<n>", "Neustart ? <J>/<N>",
                  "Stadt 10 , 7 wurde durch eine Seuche zerstört !!!",
                  "Citybau: Hier ist doch schon eine Stadt \?\?!!",
                  "Navy: Keine Kueste zum Anlanden vorhanden !!", "PC-3 hat's erwischt",
                  "Beenden <esc> ; Blaettern <re> <li>", "Sieger ist YOU  <Taste>"}});
  for (std::int64_t line = 1; line <= flow::helpLinesPerPage; ++line) {
    // Each line has the rows down to the next line's top to itself.
    const std::int64_t y = view::helpLineY(line);
    all.push_back({"help line " + std::to_string(line),
                   view::fontHelp,
                   view::helpLineX,
                   y,
                   0,
                   0,
                   {0, y, view::helpPage.width - 1, view::helpLineY(line + 1) - 1},
                   {std::string(flow::helpLine(line)),
                    std::string(flow::helpLine(line + flow::helpLinesPerPage))}});
  }
  // The left letter in the first column, the right one in the last, each in the top and the
  // bottom row; its shadow lies one pixel to the left.
  struct Letter {
    const char* side;
    std::int64_t column;
    view::Point mark;
    std::vector<std::string> texts;
  };
  const Letter letters[] = {{"left", 1, view::leftMark, {"G", "C"}},
                            {"right", state::playColumns, view::rightMark, {"F"}}};
  for (const std::int64_t row : {1, 7}) {
    for (const Letter& letter : letters) {
      const Box box = inside({view::cellX(letter.column) + letter.mark.x,
                              view::cellY(row) + letter.mark.y, view::markWidth, view::markHeight});
      all.push_back({std::string(letter.side) + " letter, row " + std::to_string(row),
                     view::fontLetter, box.left + view::letterDx, box.top, -1, 0, box,
                     letter.texts});
    }
  }
  const view::Rect done = view::doneButton;
  all.push_back({"Done",
                 view::fontLetter,
                 done.x + view::doneTextAt.x,
                 done.y + view::doneTextAt.y,
                 0,
                 0,
                 inside({done.x, done.y + view::boxInset, view::boxWidth, view::boxHeight}),
                 {"Done"}});
  return all;
}

using LayoutTextTest = testing_support::GameTest;

TEST_F(LayoutTextTest, EveryTextKeepsItsInkInsideItsBox) {
  ASSERT_TRUE(platform::createImage(canvas, canvasWidth, canvasHeight));
  for (const Placement& p : layoutTexts()) {
    for (const std::string& text : p.texts) {
      std::int64_t x = p.x;
      if (x == 0) {
        platform::beginDraw(canvas);
        platform::setFont(p.font);
        x = view::messageCentreX - platform::textWidth(text) / 2;
        platform::endDraw();
      }
      std::vector<std::pair<std::int64_t, std::int64_t>> origins = {{x, p.y}};
      if (p.shadowX != 0 || p.shadowY != 0) origins.emplace_back(x + p.shadowX, p.y + p.shadowY);
      for (const auto& [ox, oy] : origins) {
        const Box ink = inkOf(p.font, ox, oy, text);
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
