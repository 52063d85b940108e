// The help text and the page viewer.
#include "flow/help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/events.h"
#include "platform/common/backend.h"
#include "state/tables.h"
#include "support/colour.h"
#include "support/fixture.h"
#include "support/keys.h"
#include "view/palette.h"
#include "view/resources.h"

namespace {

using testing_support::rgb;

// Counts UTF-8 code points by counting every byte whose top two bits are not 10, which skips
// continuation bytes. For example, "Länder" is 7 bytes, but the two bytes of ä count once, giving
// 6.
std::size_t codePoints(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST(HelpText, HasItsLinesWithTheirTrailingBlanks) {
  EXPECT_EQ(flow::helpLine(1), "Hinweise:");
  EXPECT_EQ(flow::helpLine(6),
            "Ziel des Spieles ist es, alle Gegner zu eliminieren und alle Spielfelder (Länder) im "
            "Besitz zu haben.");
  EXPECT_EQ(flow::helpLine(26),
            "Sie erhöhen die Verteidigungskraft des Landes gegen einen Angriff");
  // Compared exactly, so the three trailing spaces are part of the line and trimming them would
  // fail here.
  EXPECT_EQ(flow::helpLine(27), "Die Bedienung des Spiels erfolgt mit der Maus.   ");
  EXPECT_EQ(flow::helpLine(39),
            "Mit <esc> oder dem Klick auf den <Fenster-schließen-Knopf> wird das Spiel beendet");
  EXPECT_EQ(flow::helpLine(52), ".");
  EXPECT_EQ(flow::helpLine(53), "");
  EXPECT_EQ(flow::helpLine(0), "");

  // Each of these lines ends in exactly one blank: the last character is a space and the one
  // before it is not.
  for (const int line : {8, 12, 15, 18, 20, 25, 29, 30}) {
    const std::string_view text = flow::helpLine(line);
    // Stops the test before text[text.size() - 2] could be read on a line shorter than two bytes.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.back(), ' ') << "line " << line;
    EXPECT_NE(text[text.size() - 2], ' ') << "line " << line;
  }
  int dotsPage1 = 0, dotsPage2 = 0;
  for (int line = 1; line <= flow::helpLineCount; ++line) {
    const std::string_view text = flow::helpLine(line);
    EXPECT_FALSE(text.empty()) << "line " << line;
    // The limit is in characters, not bytes, so umlauts are not counted twice.
    EXPECT_LE(codePoints(text), 103u) << "line " << line;
    if (text == ".") (line <= 26 ? dotsPage1 : dotsPage2)++;
  }
  EXPECT_EQ(dotsPage1, 7);
  EXPECT_EQ(dotsPage2, 9);
}

class HelpViewerTest : public testing_support::GameTest {
 protected:
  // The first line drawn of every page shown, in order.
  static std::vector<std::string> pageStarts() {
    std::vector<std::string> starts;
    for (const auto& t : headless::texts()) {
      if (t.x == 25 && t.y == 20) starts.push_back(t.text);
    }
    return starts;
  }
};

// Page 1 is drawn before any event is read. With two pages, Left from page 1 wraps to page 2. Any
// other key or a click redraws the current page.
TEST_F(HelpViewerTest, TurnsPagesWithWrapAroundAndRedrawsOnOtherInput) {
  const std::string page1 = "Hinweise:";
  const std::string page2(flow::helpLine(27));
  struct Case {
    const char* name;
    std::vector<std::int64_t> keys;  // 0 stands for a mouse click
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {"right", {input::keyRight}, {page1, page2}},
      {"left wraps", {input::keyLeft}, {page1, page2}},
      {"right wraps", {input::keyRight, input::keyRight}, {page1, page2, page1}},
      {"left twice", {input::keyLeft, input::keyLeft}, {page1, page2, page1}},
      {"other key", {testing_support::keySpace}, {page1, page1}},
      {"click", {0}, {page1, page1}},
      {"esc at once", {}, {page1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the script and the recorded draws, so each case sees only its own pages.
    headless::reset();
    for (const std::int64_t key : c.keys) {
      if (key == 0) {
        headless::pushClick(600, 300);
      } else {
        headless::pushKey(key);
      }
    }
    // Esc always ends the script, and eventsLeft of 0 shows the viewer took every scripted event
    // and stopped at Esc.
    headless::pushKey(input::keyEsc);
    flow::showHelp();
    EXPECT_EQ(pageStarts(), c.pages);
    EXPECT_EQ(headless::eventsLeft(), 0u);
  }
}

TEST_F(HelpViewerTest, DrawsThePageBoxLinesAndHint) {
  // With nothing scripted the viewer stays on page 1 until the script runs dry.
  EXPECT_THROW(flow::showHelp(), headless::ScriptEnded);
  // Grey covers (0, 0) through (1279, 687) but not row 700, so the grey ends above the footer.
  EXPECT_EQ(headless::pixel(0, 0), rgb(view::colourGrey));
  EXPECT_EQ(headless::pixel(1279, 687), rgb(view::colourGrey));
  EXPECT_NE(headless::pixel(1279, 700), rgb(view::colourGrey));
  EXPECT_EQ(testing_support::lastMessage(), "Beenden <esc> ; Blaettern <re> <li>");

  std::vector<headless::TextRecord> lines;
  for (const auto& t : headless::texts()) {
    if (t.x == 25) lines.push_back(t);
  }
  // A page has 26 lines at x 25.
  ASSERT_EQ(lines.size(), 26u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].y, 25 * static_cast<std::int64_t>(i + 1) - 5);
    EXPECT_EQ(lines[i].colour, state::palette[view::colourHelpText]);
    EXPECT_EQ(lines[i].text, flow::helpLine(static_cast<std::int64_t>(i + 1)));
  }
}

TEST_F(HelpViewerTest, EscOnEitherPageReturnsWithBackdropAndFooter) {
  for (const bool secondPage : {false, true}) {
    SCOPED_TRACE(secondPage ? "page 2" : "page 1");
    // The fixture is set up again for each pass, because both pages run inside one test.
    SetUp();
    if (secondPage) headless::pushKey(input::keyRight);
    headless::pushKey(input::keyEsc);
    flow::showHelp();
    EXPECT_EQ(pageStarts().size(), secondPage ? 2u : 1u);
    std::int64_t notBackdrop = 0;
    for (std::int64_t y = 0; y < 688; ++y) {
      for (std::int64_t x = 0; x < 1280; ++x) {
        // The backdrop pixel is masked to its low 24 bits, so only the colour is compared.
        notBackdrop += headless::pixel(x, y) !=
                       (platform::backend::imagePixel(view::imageBackdrop, x, y) & 0xFFFFFF);
      }
    }
    EXPECT_EQ(notBackdrop, 0);
    // The footer comes last: its title after every line of the page, its message line empty.
    const auto& texts = headless::texts();
    std::size_t lastLine = 0, lastTitle = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i].x == 25) lastLine = i;
      // The footer title is the text "TERRANOX" drawn at x 14.
      if (texts[i].text == "TERRANOX" && texts[i].x == 14) lastTitle = i;
    }
    EXPECT_GT(lastTitle, lastLine);
    EXPECT_EQ(headless::pixel(600, 700), rgb(view::colourFooter));
    // Esc records an abort even though the viewer returns normally.
    EXPECT_EQ(state::gameState.result, state::resultAborted);
  }
}

}  // namespace
