// The human turn in virtual time: selection keys, board actions, the repeated attack, Done, Esc.
#include "flow/human_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/events.h"
#include "state/tables.h"
#include "support/cell_setup.h"
#include "support/click_points.h"
#include "support/fixture.h"
#include "view/layout.h"
#include "view/palette.h"

namespace {

using testing_support::lastMessage;
using testing_support::messages;

using testing_support::cellMiddleX;
using testing_support::cellMiddleY;
using testing_support::doneMiddle;

class HumanTurnTest : public testing_support::GameTest {
 protected:
  // Row 2: YOU at columns 2 and 3, PC-1 at 4 (fortified) and 5; PC-2 and PC-3
  // each hold one cell elsewhere. Turn order 1, 2, 3, 4; the human's slot is current.
  void SetUp() override {
    GameTest::SetUp();
    land(2, 2, 4);
    land(3, 2, 4);
    land(4, 2, 1);
    state::board[4][2].fort = 1;
    state::board[4][2].defence = 110;
    land(5, 2, 1);
    land(8, 5, 2);
    land(10, 6, 3);
    for (std::int64_t p = 1; p <= 4; ++p) {
      state::players[p] = {p, state::playerColourIndex(p), 3, 1};
      state::turnOrder[p] = p;
    }
    state::turnOrder[5] = 5;
    state::gameState.currentSlot = 4;
    state::gameState.pcDelay = 1250;
    state::clientWidth = 1280;
    state::clientHeight = 720;
  }

  // Each column its own tile; held cells with a conquest's defence.
  static void land(std::int64_t column, std::int64_t row, std::int64_t owner) {
    testing_support::place({.column = column,
                            .row = row,
                            .owner = owner,
                            .defence = owner == 0 ? 60 : 100,
                            .terrain = 11 + column % 12});
  }

  // PC-2 and PC-3 are out and PC-1 holds only (4, 2), unfortified: a press on it with Army
  // selected and the rolls 1 against 1 conquers PC-1's last cell and wins the game.
  static void pressWinningAttack() {
    for (std::int64_t p = 2; p <= 3; ++p) state::players[p].turnSlot = p + 10;
    state::board[8][5] = state::Cell{};
    state::board[10][6] = state::Cell{};
    state::board[5][2] = state::Cell{};
    state::board[4][2].fort = 0;
    state::board[4][2].defence = 60;
    state::gameState.selectedAction = state::actionArmy;
    headless::forceDraws({1, 1});
    headless::pushClick(cellMiddleX(4), cellMiddleY(2));
  }

  // Runs the turn until the script runs dry (the turn is still going on).
  static void runUntilIdle() { EXPECT_THROW(flow::humanTurn(), headless::ScriptEnded); }

  static std::int64_t count(const std::string& message) {
    const auto all = messages();
    return std::count(all.begin(), all.end(), message);
  }
};

TEST_F(HumanTurnTest, SelectionKeysCycleAndWrap) {
  struct Case {
    std::int64_t from, key, to;
  };
  const Case cases[] = {
      {0, input::keyA, 5},    {0, input::keyUp, 5},   {0, input::keyS, 2}, {0, input::keyY, 2},
      {0, input::keyDown, 2}, {2, input::keyA, 5},    {5, input::keyA, 4}, {3, input::keyUp, 2},
      {2, input::keyS, 3},    {4, input::keyDown, 5}, {5, input::keyY, 2}, {5, input::keyS, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    headless::reset();
    state::gameState.selectedAction = c.from;
    state::gameState.autoAttack = 0;
    headless::pushKey(c.key);
    runUntilIdle();
    EXPECT_EQ(state::gameState.selectedAction, c.to);
    // The new selection's button is drawn lit: its label in yellow.
    const auto& texts = headless::texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().x, view::actionLabelX);
    EXPECT_EQ(texts.back().y, view::actionRowY(c.to) + view::textDy);
    EXPECT_EQ(texts.back().colour, state::palette[view::colourYellow]);
  }
}

TEST_F(HumanTurnTest, EachEventActsInAPassOfItsOwnInOrderAndTheTurnWaitsAsleep) {
  // From no selection: A gives Army, S City, S Navy, a press on Fort Fort, Down Army.
  state::gameState.selectedAction = state::actionNone;
  for (const std::int64_t key : {input::keyA, input::keyS, input::keyS}) headless::pushKey(key);
  headless::pushClick(view::actionLabelX, view::actionRowY(state::actionFort) + 25);
  headless::pushKey(input::keyDown);
  runUntilIdle();
  std::vector<std::int64_t> lit;  // the rows of the buttons drawn selected, in order
  for (const auto& t : headless::texts()) {
    if (t.x == view::actionLabelX && t.colour == state::palette[view::colourYellow]) {
      lit.push_back(t.y - view::textDy);
    }
  }
  std::vector<std::int64_t> expected;
  for (const std::int64_t action : {state::actionArmy, state::actionCity, state::actionNavy,
                                    state::actionFort, state::actionArmy}) {
    expected.push_back(view::actionRowY(action));
  }
  EXPECT_EQ(lit, expected);
  // Between the events and after them no pass ran without one: the turn sleeps, it does not poll.
  EXPECT_TRUE(headless::sleeps().empty());
}

TEST_F(HumanTurnTest, FirstTurnClickBuildsACityWithNoButtonLit) {
  state::gameState.selectedAction = state::actionCity;
  headless::pushClick(cellMiddleX(2), cellMiddleY(2));
  runUntilIdle();
  EXPECT_EQ(state::board[2][2].city, 1);
  EXPECT_EQ(state::board[2][2].income, 2);
  EXPECT_EQ(state::players[4].gold, 1);
  for (const auto& t : headless::texts()) {
    EXPECT_FALSE(t.x == view::actionLabelX && t.colour == state::palette[view::colourYellow])
        << t.text;
  }
}

TEST_F(HumanTurnTest, RepeatedAttackPaysEveryRollUntilTheCellFalls) {
  state::gameState.selectedAction = state::actionArmy;
  state::players[4].gold = 5;
  // First roll: 73 against 110 + 1 with the fort, fails and leaves 90; second: 102 against 91.
  headless::forceDraws({1, 1, 30, 1});
  headless::pushClick(cellMiddleX(4), cellMiddleY(2), true);
  runUntilIdle();
  EXPECT_EQ(headless::forcedDrawsLeft(), 0u);
  EXPECT_EQ(state::board[4][2].owner, 4);
  EXPECT_EQ(state::board[4][2].fort, 0);
  EXPECT_EQ(state::board[4][2].defence, 90);
  EXPECT_EQ(state::players[4].gold, 3);
  EXPECT_EQ(state::gameState.autoAttack, 0);
  EXPECT_EQ(count("Army: ANGRIFF - fehlgeschlagen !!!"), 1);
  EXPECT_EQ(count("Army: ANGRIFF - erfolgreich !!!"), 1);
}

TEST_F(HumanTurnTest, RepeatedAttackEndsWhenTheGoldRunsOut) {
  state::gameState.selectedAction = state::actionArmy;
  state::players[4].gold = 2;
  state::board[4][2].defence = 130;
  headless::forceDraws({30, 1, 30, 1});
  headless::pushClick(cellMiddleX(4), cellMiddleY(2), true);
  runUntilIdle();
  EXPECT_EQ(state::players[4].gold, 0);
  EXPECT_EQ(state::board[4][2].owner, 1);
  EXPECT_EQ(state::board[4][2].defence, 90);
  EXPECT_EQ(state::gameState.autoAttack, 0);
  EXPECT_EQ(count("Army: ANGRIFF - fehlgeschlagen !!!"), 2);
  EXPECT_EQ(lastMessage(), "Army: KEIN Gold!!");
}

TEST_F(HumanTurnTest, RepeatedAttackFollowsTheCursorAndStopsOnAnInvalidCell) {
  state::gameState.selectedAction = state::actionArmy;
  state::players[4].gold = 5;
  state::board[4][2].defence = 130;
  headless::forceDraws({30, 1, 30, 1});
  headless::pushClick(cellMiddleX(4), cellMiddleY(2), true);
  headless::pushMove(cellMiddleX(7), cellMiddleY(7));  // water
  runUntilIdle();
  // The move is taken in the second pass, after that pass sampled the cursor.
  EXPECT_EQ(count("Army: ANGRIFF - fehlgeschlagen !!!"), 2);
  EXPECT_EQ(state::players[4].gold, 3);
  EXPECT_EQ(lastMessage(), "Army: Da ist doch nur Wasser - was soll das?!");
  EXPECT_EQ(state::gameState.autoAttack, 0);
}

TEST_F(HumanTurnTest, RepeatedAttackGoesOnAtTheTopLeftCellWhileTheCursorIsOutside) {
  struct Case {
    const char* name;
    std::int64_t topLeftOwner;  // -1: water
    std::vector<std::int64_t> draws;
    std::int64_t attacks, goldAfter, topLeftOwnerAfter;
    std::string lastMessage;
  };
  // Each roll of 73 fails against the defence, 130 first and 20 less after every failure,
  // until the fifth wins against 50; the attack on (2, 1) never succeeds.
  const Case cases[] = {
      {"goes on until the cell falls",
       1,
       {1, 30, 1, 30, 1, 30, 1, 30, 1, 30},
       5,
       0,
       4,
       "Army: ANGRIFF - erfolgreich !!!"},
      {"stops at once at water",
       -1,
       {1, 30, 1, 30},
       2,
       3,
       0,
       "Army: Da ist doch nur Wasser - was soll das?!"},
      {"stops at once at an own cell",
       4,
       {1, 30, 1, 30},
       2,
       3,
       4,
       "Army: Willst Du Dich selber angreifen?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    land(1, 2, 4);
    land(2, 1, 1);
    state::board[2][1].defence = 130;
    if (c.topLeftOwner >= 0) {
      land(1, 1, c.topLeftOwner);
      state::board[1][1].defence = 130;
    }
    // The attack starts on (1, 1), or on (2, 1) where (1, 1) is no target.
    const std::int64_t firstColumn = c.topLeftOwner == 1 ? 1 : 2;
    state::gameState.selectedAction = state::actionArmy;
    state::players[4].gold = 5;
    headless::forceDraws(c.draws);
    headless::pushClick(cellMiddleX(firstColumn), cellMiddleY(1), true);
    headless::pushMove(-1, -1);  // the cursor leaves the window; the next pass samples it
    runUntilIdle();
    EXPECT_EQ(headless::forcedDrawsLeft(), 0u);
    EXPECT_EQ(count("Army: ANGRIFF !!!"), c.attacks);
    EXPECT_EQ(state::players[4].gold, c.goldAfter);
    EXPECT_EQ(lastMessage(), c.lastMessage);
    EXPECT_EQ(state::gameState.autoAttack, 0);
    EXPECT_EQ(state::board[1][1].owner, c.topLeftOwnerAfter);
  }
}

TEST_F(HumanTurnTest, SelectionKeyStopsTheRepeatedAttack) {
  for (const std::int64_t key :
       {input::keyA, input::keyUp, input::keyS, input::keyY, input::keyDown}) {
    SCOPED_TRACE(key);
    SetUp();
    state::gameState.selectedAction = state::actionArmy;
    state::players[4].gold = 5;
    state::board[4][2].defence = 130;
    headless::forceDraws({1, 30});
    headless::pushClick(cellMiddleX(4), cellMiddleY(2), true);
    headless::pushKey(key);
    // A repeated attack that outlives the key would act on every pass from then on.
    std::int64_t idlePasses = 0;
    headless::setIdleHook([&idlePasses] {
      if (++idlePasses > 20) throw headless::ScriptEnded{};
    });
    runUntilIdle();
    EXPECT_EQ(state::gameState.autoAttack, 0);
    EXPECT_NE(state::gameState.selectedAction, state::actionArmy);
    EXPECT_EQ(count("Army: ANGRIFF !!!"), 1);
    EXPECT_EQ(messages().back(), "Army: ANGRIFF - fehlgeschlagen !!!");
    EXPECT_EQ(state::players[4].gold, 4);
  }
}

TEST_F(HumanTurnTest, DoneIsIgnoredWhileTheRepeatedAttackRuns) {
  state::gameState.selectedAction = state::actionArmy;
  state::players[4].gold = 5;
  state::board[4][2].defence = 130;
  headless::forceDraws({30, 1, 30, 1});
  headless::pushClick(cellMiddleX(4), cellMiddleY(2), true);
  headless::pushClick(doneMiddle.x, doneMiddle.y);
  runUntilIdle();
  // The press on Done became an action over the side panel: water, which ends the attack.
  EXPECT_EQ(state::gameState.currentSlot, 4);
  EXPECT_EQ(state::gameState.autoAttack, 0);
  EXPECT_EQ(lastMessage(), "Army: Da ist doch nur Wasser - was soll das?!");
  EXPECT_EQ(state::gameState.selectedAction, state::actionArmy);
}

TEST_F(HumanTurnTest, DoneFlashesPausesAndEndsTheTurn) {
  state::gameState.selectedAction = state::actionFort;
  headless::pushClick(doneMiddle.x, doneMiddle.y);
  flow::humanTurn();
  EXPECT_EQ(state::gameState.currentSlot, 5);
  EXPECT_EQ(state::gameState.selectedAction, 0);
  EXPECT_EQ(state::keyCode, input::commandDone);
  const auto& sleeps = headless::sleeps();
  ASSERT_GE(sleeps.size(), 2u);
  EXPECT_EQ(sleeps[sleeps.size() - 2], 120);
  EXPECT_EQ(sleeps.back(), 500);
  EXPECT_EQ(messages().front(), "Du bist dran");
  // YOU's box (slot 4) is redrawn waiting: grey text.
  const auto& texts = headless::texts();
  const auto box = std::find_if(texts.rbegin(), texts.rend(), [](const auto& t) {
    return t.x == view::playerTextX && t.y == view::playerRowY(4) + view::textDy;
  });
  ASSERT_NE(box, texts.rend());
  EXPECT_EQ(box->colour, state::palette[view::colourGrey]);
}

TEST_F(HumanTurnTest, EscEndsTheTurnAfterItsPass) {
  state::gameState.selectedAction = state::actionArmy;
  headless::pushKey(input::keyEsc);
  flow::humanTurn();
  EXPECT_EQ(state::gameState.result, state::resultAborted);
  EXPECT_EQ(state::gameState.currentSlot, 4);
  EXPECT_EQ(state::gameState.selectedAction, state::actionArmy);
}

TEST_F(HumanTurnTest, AWinningConquestWaitsForDone) {
  pressWinningAttack();
  runUntilIdle();
  EXPECT_EQ(state::gameState.result, 7);
  EXPECT_EQ(state::gameState.currentSlot, 4);
  EXPECT_EQ(count("PC-1 ist erledigt"), 1);

  headless::pushClick(doneMiddle.x, doneMiddle.y);
  flow::humanTurn();
  EXPECT_EQ(state::gameState.result, 7);
  EXPECT_EQ(state::gameState.currentSlot, 5);
}

TEST_F(HumanTurnTest, EscAfterAWinningConquestTurnsTheWinIntoAnAbort) {
  pressWinningAttack();
  headless::pushKey(input::keyEsc);
  flow::humanTurn();
  EXPECT_EQ(state::board[4][2].owner, 4);
  EXPECT_EQ(state::gameState.result, state::resultAborted);
  EXPECT_EQ(state::gameState.currentSlot, 4);
}

TEST_F(HumanTurnTest, CursorIsScaledFromTheRecordedClientSize) {
  struct Case {
    std::int64_t width, height, windowX, windowY, x, y;
  };
  const Case cases[] = {
      {1920, 1080, 1650, 540, 1100, 360}, {1920, 1080, 1649, 539, 1099, 359},
      {1280, 720, 77, 33, 77, 33},        {1280, 720, -1, -1, -1, -1},
      {1920, 1080, -1, -1, 0, 0},         {0, 0, 500, 400, 500, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.windowX));
    headless::reset();
    state::clientWidth = c.width;
    state::clientHeight = c.height;
    headless::setCursor(c.windowX, c.windowY);
    headless::pushEvent(platform::EventKind::minimised);  // a pass, which samples the cursor
    runUntilIdle();
    EXPECT_EQ(state::cursorX, c.x);
    EXPECT_EQ(state::cursorY, c.y);
  }
}

TEST_F(HumanTurnTest, AnEliminatedHumanPassesAtOnce) {
  state::players[4].turnSlot = 14;
  headless::pushKey(input::keyA);
  flow::humanTurn();
  EXPECT_EQ(state::gameState.currentSlot, 5);
  EXPECT_EQ(lastMessage(), "Du bist dran");
  EXPECT_EQ(headless::eventsLeft(), 1u);
  // The box stays a plain bar of YOU's colour: its text is drawn in that colour.
  const auto& t = headless::texts().back();
  EXPECT_EQ(t.x, view::playerTextX);
  EXPECT_EQ(t.colour, state::palette[28]);
}

}  // namespace
