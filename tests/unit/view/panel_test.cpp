// Side panel and footer: player boxes, buttons, turn number, Done button, footer, message line.
#include "view/panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "state/tables.h"
#include "support/colour.h"
#include "support/fixture.h"
#include "view/board.h"
#include "view/palette.h"
#include "view/resources.h"

namespace {

using testing_support::GameTest;
using testing_support::rgb;

// Frame colour as Screen pixels read back, in 0xRRGGBB.
constexpr std::uint32_t black = 0x000000u;

// Half-open rectangle covering columns x..x + width − 1 and rows y..y + height − 1.
struct Rect {
  std::int64_t x, y, width, height;
  bool contains(std::int64_t px, std::int64_t py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

// Counts Screen pixels of exactly this colour inside the rectangle. allOf holds when that count
// equals the whole area.
std::int64_t pixelsOf(const Rect& r, std::uint32_t colour) {
  std::int64_t count = 0;
  for (std::int64_t y = r.y; y < r.y + r.height; ++y) {
    for (std::int64_t x = r.x; x < r.x + r.width; ++x) {
      count += headless::pixel(x, y) == colour;
    }
  }
  return count;
}

bool allOf(const Rect& r, std::uint32_t colour) {
  return pixelsOf(r, colour) == r.width * r.height;
}

// Counts pixels inside the rectangle that differ from the image in the slot, drawn with its corner
// at (left, top). The image pixel's alpha is masked off before comparing.
std::int64_t pixelsNotOfImage(std::int64_t slot, std::int64_t left, std::int64_t top,
                              const Rect& r) {
  std::int64_t count = 0;
  for (std::int64_t y = r.y; y < r.y + r.height; ++y) {
    for (std::int64_t x = r.x; x < r.x + r.width; ++x) {
      count += headless::pixel(x, y) != (headless::imagePixel(slot, x - left, y - top) & 0xFFFFFFu);
    }
  }
  return count;
}

// Pixels outside the rectangle that differ between two Screen copies.
std::int64_t changedOutside(const std::vector<std::uint32_t>& before,
                            const std::vector<std::uint32_t>& after, const Rect& r) {
  // Both copies are row-major 1280 by 720, so pixel (x, y) sits at index y × 1280 + x.
  std::int64_t count = 0;
  for (std::int64_t y = 0; y < 720; ++y) {
    for (std::int64_t x = 0; x < 1280; ++x) {
      count += !r.contains(x, y) && before[y * 1280 + x] != after[y * 1280 + x];
    }
  }
  return count;
}

// Returns the first recorded text with this string and colour, or null when none matches.
const headless::TextRecord* findText(const std::string& text, platform::Colour colour) {
  for (const auto& t : headless::texts()) {
    if (t.text == text && t.colour == colour) return &t;
  }
  return nullptr;
}

// The inner boxes of the footer. Their bottom rows lie below the capitals of the title and the
// credit text, which are drawn two pixels higher than a message; a message, descenders
// included, stays inside its box.
const Rect titleInner{3, 691, 237, 26};
// Columns 243..1039 and rows 691..716, between the frame bars at 240 and 1040.
const Rect messageInner{243, 691, 797, 26};
// Columns 1043..1276, just left of the right frame bar at 1277.
const Rect creditInner{1043, 691, 234, 26};

using PanelTest = GameTest;

// Frame bars are three pixels wide, at columns 0..2, 240..242, 1040..1042 and 1277..1279 over rows
// 688..719. The three inner boxes lie between them.
TEST_F(PanelTest, FooterFramesThreeOliveBoxes) {
  view::drawFooter();
  // The tips of the credit text's ascenders reach the top frame's third row.
  EXPECT_TRUE(allOf({0, 688, 1280, 2}, black)) << "top frame";
  // The third top row is black only up to x 1040, because the credit text's ascenders reach into
  // it further right.
  EXPECT_TRUE(allOf({0, 690, 1040, 1}, black)) << "top frame";
  EXPECT_TRUE(allOf({0, 717, 1280, 3}, black)) << "bottom frame";
  for (const std::int64_t x : {0, 240, 1040, 1277}) {
    EXPECT_TRUE(allOf({x, 688, 3, 32}, black)) << "frame at x " << x;
  }
  // Only the bottom row and left column of each inner box are checked for fill, since no title or
  // credit ink reaches them.
  for (const Rect& inner : {titleInner, messageInner, creditInner}) {
    EXPECT_TRUE(allOf({inner.x, inner.y + inner.height - 1, inner.width, 1}, rgb(2)))
        << "fill at x " << inner.x;
    EXPECT_TRUE(allOf({inner.x, inner.y, 1, inner.height}, rgb(2))) << "fill at x " << inner.x;
  }
  // With no message shown, the whole message box keeps the footer colour.
  EXPECT_TRUE(allOf(messageInner, rgb(view::colourFooter))) << "empty message line";
  // The whole footer is presented once, not once per part.
  EXPECT_EQ(headless::presentCount(), 1);
}

// Records come in draw order: each black shadow one pixel right and below, then its yellow text,
// so the yellow lands on top.
TEST_F(PanelTest, FooterWritesTitleAndCreditWithShadowsBelowRight) {
  view::drawFooter();
  const auto& texts = headless::texts();
  ASSERT_EQ(texts.size(), 4u);
  const std::string credit(view::creditText);
  struct Expected {
    std::string text;
    std::int64_t x, y, colour;
  };
  const Expected expected[] = {{"TERRANOX", 15, 689, view::colourBlack},
                               {"TERRANOX", 14, 688, view::colourYellow},
                               {credit, 1055, 689, view::colourBlack},
                               {credit, 1054, 688, view::colourYellow}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(texts[i].text, expected[i].text) << i;
    EXPECT_EQ(texts[i].x, expected[i].x) << i;
    EXPECT_EQ(texts[i].y, expected[i].y) << i;
    EXPECT_EQ(texts[i].colour, view::colour(expected[i].colour)) << i;
  }
  // More than 50 yellow pixels show that the texts reached the Screen and were not only recorded.
  EXPECT_GT(pixelsOf(titleInner, rgb(view::colourYellow)), 50);
  EXPECT_GT(pixelsOf(creditInner, rgb(view::colourYellow)), 50);
}

// The credit text starts at x 1054, 11 columns into its box at 1043. A width of at most 220
// therefore ends by column 1274, inside the box's last column, 1276.
TEST_F(PanelTest, CreditTextFitsItsBox) {
  ASSERT_FALSE(view::creditText.empty());
  platform::beginDraw(platform::screen);
  platform::setFont(view::fontPanel);
  const std::int64_t width = platform::textWidth(view::creditText);
  platform::endDraw();
  EXPECT_LE(width, 220);
  // A line break would push part of the credit below the one-row box.
  EXPECT_EQ(view::creditText.find('\n'), std::string_view::npos);
}

// While a message shows, the line's top row and its left 100 columns are dark red, and the frame
// bar left of it stays black.
TEST_F(PanelTest, MessageLineIsDarkRedWhileAMessageShowsAndOliveAfterClearing) {
  view::drawFooter();
  view::showMessage("Du bist dran");
  EXPECT_TRUE(allOf({messageInner.x, 691, messageInner.width, 1}, rgb(view::colourMessage)));
  EXPECT_TRUE(allOf({messageInner.x, 691, 100, 26}, rgb(view::colourMessage)));
  EXPECT_TRUE(allOf({240, 688, 3, 32}, black));
  EXPECT_GT(pixelsOf(messageInner, rgb(view::colourYellow)), 50);
  EXPECT_EQ(testing_support::lastMessage(), "Du bist dran");

  // Records are cleared so the checks below see only what clearMessageLine draws, which includes
  // the title and credit again.
  headless::clearRecords();
  view::clearMessageLine();
  EXPECT_TRUE(allOf(messageInner, rgb(view::colourFooter)));
  EXPECT_TRUE(allOf({240, 688, 3, 32}, black));
  EXPECT_NE(findText("TERRANOX", view::colour(view::colourYellow)), nullptr) << "title redrawn";
  EXPECT_NE(findText(std::string(view::creditText), view::colour(view::colourYellow)), nullptr);
  EXPECT_EQ(headless::presentCount(), 2);
}

// An empty message still repaints the whole line in the message colour instead of leaving the
// footer colour.
TEST_F(PanelTest, EmptyMessageLeavesAnEmptyDarkRedLine) {
  view::drawFooter();
  view::showMessage("");
  EXPECT_TRUE(allOf(messageInner, rgb(view::colourMessage)));
}

TEST_F(PanelTest, MessagesAreCentredAndStayInsideTheLine) {
  const char* const messages[] = {
      "",
      "Du bist dran",
      "!",
      "Army: ANGRIFF !!!",
      "Army: ANGRIFF - erfolgreich !!!",
      "Citybau: Venedig wurde schon gebaut, hier ist Wasser!!",
      "Stadt 11 , 7 wurde durch eine Seuche zerstört !!!",
  };
  // Each message starts from a fresh Screen and board with a longer message already shown. Any of
  // its ink left behind would show as pixels off the message colour.
  for (const char* text : messages) {
    SCOPED_TRACE(text);
    headless::reset();
    view::drawBoard();
    // A message already on the line must vanish under the next one.
    view::showMessage("Die vorige Meldung muss ganz verschwinden");
    const std::vector<std::uint32_t> before = headless::screenCopy();
    headless::clearRecords();
    view::showMessage(text);

    // Drawing a message changes no pixel outside the message box and presents exactly once.
    EXPECT_EQ(changedOutside(before, headless::screenCopy(), messageInner), 0);
    EXPECT_EQ(headless::presentCount(), 1);
    // left and right become the outermost columns in the box holding a pixel not in the message
    // colour. right stays −1 when nothing is inked.
    std::int64_t left = 1280, right = -1;
    for (std::int64_t y = messageInner.y; y < messageInner.y + messageInner.height; ++y) {
      for (std::int64_t x = messageInner.x; x < messageInner.x + messageInner.width; ++x) {
        if (headless::pixel(x, y) != rgb(view::colourMessage)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    if (std::string(text).empty()) {
      EXPECT_EQ(right, -1) << "an empty message leaves no ink";
      continue;
    }
    ASSERT_GE(right, left);
    // The face's side bearings (up to two pixels, "A" reaching left of its origin, "!" keeping
    // clear of its advance) put the ink up to one and a half pixels off the advance's centre.
    EXPECT_NEAR(static_cast<double>(left + right) / 2.0, 640.0, 2.0);
    const headless::TextRecord* shown = findText(text, view::colour(view::colourYellow));
    const headless::TextRecord* shadow = findText(text, view::colour(view::colourBlack));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shown->y, 690);
    EXPECT_EQ(shadow->y, 691);
    EXPECT_EQ(shadow->x, shown->x);
    platform::beginDraw(platform::screen);
    platform::setFont(view::fontPanel);
    const std::int64_t width = platform::textWidth(text);
    platform::endDraw();
    // This checks the advance, not the ink: 2x + width must lie within 1 of 1280. So a 301 pixel
    // text may start at 489 or 490.
    EXPECT_LE(std::abs(2 * shown->x + width - 1280), 1) << "advance centred on x 640";
    // Record order is draw order, so the shadow's lower index means it is drawn first and the
    // yellow text covers it.
    EXPECT_LT(shadow - headless::texts().data(), shown - headless::texts().data())
        << "the shadow goes under the text";
  }
}

// One player's id, turn slot, gold and income, and the box text expected for them.
struct PlayerFixture {
  std::int64_t player, turnSlot, gold, income;
  const char* text;
};

class PlayerBoxTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (const PlayerFixture& p : players) {
      // Each player's entry is filled positionally from the fixture, with its colour index from
      // playerColourIndex.
      state::players[p.player] = {p.turnSlot, state::playerColourIndex(p.player), p.gold, p.income};
    }
    // The board is drawn and the records cleared, so each test sees only its own drawing.
    view::drawBoard();
    headless::clearRecords();
  }

  // Turn order differs from PlayerId order, so a box drawn in the PlayerId's row shows up.
  static constexpr PlayerFixture players[] = {
      {1, 3, 0, 0, "PC-1 (0/0)"},
      {2, 1, 12, 5, "PC-2 (12/5)"},
      {3, 4, 40, 30, "PC-3 (40/30)"},
      {4, 2, 7, 3, "YOU  (7/3)"},
  };
};

// The box row follows turnSlot, not the PlayerId. PC-2, with slot 1, gets y0 0 and its text at row
// 12.
TEST_F(PlayerBoxTest, BoxesStandInTurnOrderWithTextByStyle) {
  for (const PlayerFixture& p : players) {
    for (const std::int64_t style : {view::playerWaiting, view::playerActive}) {
      SCOPED_TRACE(p.text);
      headless::clearRecords();
      view::drawPlayerBox(p.player, style);
      const std::int64_t y0 = 50 * (p.turnSlot - 1);
      const std::uint32_t fill = rgb(state::playerColourIndex(p.player));
      EXPECT_TRUE(allOf({1100, y0 + 3, 177, 1}, fill));
      EXPECT_TRUE(allOf({1100, y0 + 49, 177, 1}, fill));
      EXPECT_TRUE(allOf({1100, y0 + 3, 7, 47}, fill)) << "left of the text";
      EXPECT_TRUE(allOf({1277, y0, 3, 50}, black)) << "panel to the right";

      // Active text uses colour 6 and waiting text colour 8. Either way it is drawn once, at
      // (1108, y0 + 12).
      const std::int64_t textColour = style == view::playerActive ? 6 : 8;
      ASSERT_EQ(headless::texts().size(), 1u);
      const headless::TextRecord& t = headless::texts()[0];
      EXPECT_EQ(t.text, p.text);
      EXPECT_EQ(t.x, 1108);
      EXPECT_EQ(t.y, y0 + 12);
      EXPECT_EQ(t.colour, view::colour(textColour));
      EXPECT_GT(pixelsOf({1100, y0 + 3, 177, 47}, rgb(textColour)), 30);
      EXPECT_EQ(headless::presentCount(), 1);
    }
  }
}

// With turnSlot 12, each of the three styles fills columns 1100..1276 of rows 53..99 with colour
// 27 and changes nothing else.
TEST_F(PlayerBoxTest, EliminatedPlayerIsAPlainBarInItsFormerRow) {
  state::players[3].turnSlot = 12;
  for (const std::int64_t style :
       {view::playerWaiting, view::playerActive, view::playerEliminated}) {
    SCOPED_TRACE(style);
    const std::vector<std::uint32_t> before = headless::screenCopy();
    const Rect bar{1100, 53, 177, 47};
    view::drawPlayerBox(3, style);
    EXPECT_TRUE(allOf(bar, rgb(27)));
    EXPECT_EQ(changedOutside(before, headless::screenCopy(), bar), 0);
  }
}

// The human's name keeps two blanks, so its bracket stands at the same character position as in
// "PC-1 (".
TEST_F(PlayerBoxTest, HumanPrefixKeepsBothBlanks) {
  view::drawPlayerBox(state::human, view::playerActive);
  ASSERT_EQ(headless::texts().size(), 1u);
  EXPECT_EQ(headless::texts()[0].text.substr(0, 6), "YOU  (");
}

// Normal buttons fill with colour 23 and label in 22. Selected buttons fill with 22 and label in
// 6.
TEST_F(PanelTest, ActionButtonsInBothStyles) {
  struct Case {
    std::int64_t action;
    const char* label;
    std::int64_t y;
  };
  const Case cases[] = {{state::actionCity, "City 2", 370},
                        {state::actionNavy, "Navy 4", 420},
                        {state::actionFort, "Fort 3", 470},
                        {state::actionArmy, "Army 1", 520}};
  struct Style {
    std::int64_t style, fill, label;
  };
  const Style styles[] = {{view::buttonNormal, 23, 22}, {view::buttonSelected, 22, 6}};
  view::drawBoard();
  for (const Case& c : cases) {
    for (const Style& s : styles) {
      SCOPED_TRACE(std::string(c.label) + " style " + std::to_string(s.style));
      const std::vector<std::uint32_t> before = headless::screenCopy();
      headless::clearRecords();
      const Rect button{1100, c.y + 3, 177, 47};
      view::drawActionButton(c.action, s.style);
      EXPECT_EQ(changedOutside(before, headless::screenCopy(), button), 0);
      // The 44 columns left of the label at x 1145, and the button's bottom row, hold only fill.
      EXPECT_TRUE(allOf({button.x, button.y, 44, button.height}, rgb(s.fill)));
      EXPECT_TRUE(allOf({button.x, button.y + 46, button.width, 1}, rgb(s.fill)));
      EXPECT_GT(pixelsOf(button, rgb(s.label)), 30);
      ASSERT_EQ(headless::texts().size(), 1u);
      EXPECT_EQ(headless::texts()[0].text, c.label);
      EXPECT_EQ(headless::texts()[0].x, 1145);
      EXPECT_EQ(headless::texts()[0].y, c.y + 12);
      EXPECT_EQ(headless::texts()[0].colour, view::colour(s.label));
      EXPECT_EQ(headless::presentCount(), 1);
    }
  }
}

// actionNone leaves the selected Army button as it was: no pixel, no text record and no present.
TEST_F(PanelTest, NoActionDrawsAndPresentsNothing) {
  view::drawBoard();
  view::drawActionButton(state::actionArmy, view::buttonSelected);
  const std::vector<std::uint32_t> before = headless::screenCopy();
  headless::clearRecords();
  view::drawActionButton(state::actionNone, view::buttonSelected);
  EXPECT_EQ(headless::screenCopy(), before);
  EXPECT_EQ(headless::presentCount(), 0);
  EXPECT_TRUE(headless::texts().empty());
}

// The frame covers rows 580..582 and 627..629 and columns 1277..1279, with no bar on the left. The
// blue is checked in the two rows above the text and the 19 columns left of it.
TEST_F(PanelTest, TurnNumberBoxIsBlueInABlackFrame) {
  view::drawBoard();
  state::gameState.turnNumber = 17;
  const std::vector<std::uint32_t> before = headless::screenCopy();
  headless::clearRecords();
  view::drawTurnNumber();
  const Rect box{1100, 580, 180, 50};
  EXPECT_EQ(changedOutside(before, headless::screenCopy(), box), 0);
  EXPECT_TRUE(allOf({1100, 580, 180, 3}, black));
  EXPECT_TRUE(allOf({1100, 627, 180, 3}, black));
  EXPECT_TRUE(allOf({1277, 580, 3, 50}, black));
  EXPECT_TRUE(allOf({1100, 583, 177, 2}, rgb(view::colourTurnBox)));
  EXPECT_TRUE(allOf({1100, 583, 19, 44}, rgb(view::colourTurnBox)));
  // The shadow comes first, at (1120, 590), then the yellow text one pixel up and right, at (1121,
  // 589).
  ASSERT_EQ(headless::texts().size(), 2u);
  EXPECT_EQ(headless::texts()[0].text, "Zug Nr. 17");
  EXPECT_EQ(headless::texts()[0].x, 1120);
  EXPECT_EQ(headless::texts()[0].y, 590);
  EXPECT_EQ(headless::texts()[0].colour, view::colour(view::colourBlack));
  EXPECT_EQ(headless::texts()[1].text, "Zug Nr. 17");
  EXPECT_EQ(headless::texts()[1].x, 1121);
  EXPECT_EQ(headless::texts()[1].y, 589);
  EXPECT_EQ(headless::texts()[1].colour, view::colour(view::colourYellow));
  EXPECT_GT(pixelsOf(box, rgb(view::colourYellow)), 30);
}

// Drawing normal, lit, then normal again shows that each draw replaces the whole 180 by 50 area
// with its picture, whatever the previous style left there.
TEST_F(PanelTest, DoneButtonShowsItsPicture) {
  const Rect button{1100, 638, 180, 50};
  for (const auto& [style, slot] : {std::pair{view::doneNormal, view::imageDoneNormal},
                                    std::pair{view::doneLit, view::imageDoneLit},
                                    std::pair{view::doneNormal, view::imageDoneNormal}}) {
    SCOPED_TRACE(style);
    const std::vector<std::uint32_t> before = headless::screenCopy();
    view::drawDoneButton(style);
    EXPECT_EQ(pixelsNotOfImage(slot, 1100, 638, button), 0);
    EXPECT_EQ(changedOutside(before, headless::screenCopy(), button), 0);
  }
}

// The backdrop image lands pixel for pixel on the whole Screen with a single present.
TEST_F(PanelTest, BackdropCoversTheWholeScreen) {
  view::drawBackdrop();
  EXPECT_EQ(pixelsNotOfImage(view::imageBackdrop, 0, 0, {0, 0, 1280, 720}), 0);
  EXPECT_EQ(headless::presentCount(), 1);
}

}  // namespace
