// Tests of the combat roll, conquest, eliminations with their messages and holds, and the city
// count.
#include "game/combat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "input/events.h"
#include "state/tables.h"
#include "support/cell_setup.h"
#include "support/colour.h"
#include "support/fixture.h"
#include "view/palette.h"

namespace {

using state::board;
using state::Cell;
using state::gameState;
using state::players;

// Fixture that gives all four players a record whose first field, the turn slot, equals the player
// id. The elimination tests below mark a player as out by adding 10 to that slot.
class CombatTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (std::int64_t player = 1; player <= 4; ++player) {
      players[player] = state::PlayerRecord{player, state::playerColourIndex(player), 3, 1};
    }
  }

  // A land cell without buildings or rounds held; a case sets what it tests on the cell returned.
  static Cell& land(std::int64_t column, std::int64_t row, std::int64_t owner = 0) {
    testing_support::place({.column = column, .row = row, .owner = owner, .roundsOwned = 0});
    return board[column][row];
  }
};

// Winning roll pairs out of 900: the attack wins when a - b > d - 92 (+20 with a fort),
// and a difference t of the two rolls occurs in 30 - |t| pairs.
struct RollCase {
  // Base defence of the attacked cell, before the fort bonus.
  std::int64_t defence;
  bool fort;
  // Expected number of winning pairs out of the 30 × 30 roll pairs.
  std::int64_t wins;
};

// Worked example: defence 110 without a fort needs a - b > 18, so t runs from 19 to 29, giving 11
// + 10 + ... + 1 = 66 pairs. Defence 63 loses only at t = -29, the single pair (1, 30), giving
// 899. With a fort, defence 100 needs t > 28, which only the pair (30, 1) meets.
const RollCase rollCases[] = {
    {60, false, 900},  {62, false, 900}, {63, false, 899}, {90, false, 494},
    {100, false, 231}, {110, false, 66}, {121, false, 0},  {42, true, 900},
    {43, true, 899},   {100, true, 1},   {101, true, 0},
};

// Runs every attack/defence roll pair through resolveAttack and counts the wins. It also checks
// that the roll by itself never changes the owner, fort or city.
TEST_F(CombatTest, AllRollPairsWinAsOftenAsTheOddsSay) {
  for (const RollCase& rc : rollCases) {
    SCOPED_TRACE("defence " + std::to_string(rc.defence) + (rc.fort ? " with fort" : ""));
    std::int64_t wins = 0;
    for (std::int64_t attackRoll = 1; attackRoll <= 30; ++attackRoll) {
      for (std::int64_t defenceRoll = 1; defenceRoll <= 30; ++defenceRoll) {
        // The cell is placed again and its defence, fort and city are reset for each pair, because
        // a lost attack lowers the defence by 20 and the next pair must start from the case's
        // value.
        Cell& c = land(5, 4, 2);
        c.defence = rc.defence;
        c.fort = rc.fort ? 1 : 0;
        c.city = 1;
        // The first forced draw is the attack roll and the second is the defence roll. The
        // assertion below checks that exactly these two are consumed by each attack.
        headless::forceDraws({attackRoll, defenceRoll});
        const std::int64_t won = game::resolveAttack(5, 4, state::human);
        ASSERT_EQ(headless::forcedDrawsLeft(), 0u);
        ASSERT_TRUE(won == 0 || won == 1);
        wins += won;
        // A failed attack costs the defender 20 defence and a win leaves it unchanged. The owner
        // stays 2 even on a win, so the roll itself never conquers.
        EXPECT_EQ(c.defence, won == 1 ? rc.defence : rc.defence - 20);
        EXPECT_EQ(c.owner, 2);
        EXPECT_EQ(c.fort, rc.fort ? 1 : 0);
        EXPECT_EQ(c.city, 1);
        // Stops at the first failing pair so that one broken rule does not print hundreds of
        // failures.
        if (HasFailure()) return;
      }
    }
    EXPECT_EQ(wins, rc.wins);
  }
}

// The case comments read as attack 72 + roll against defence 100 - 20 + roll, for example 72 + 9 =
// 81 against 80 + 1 = 81. A tie counts as a loss and lowers the defence to 80.
TEST_F(CombatTest, FirstDrawIsTheAttackAndATieFails) {
  const struct {
    std::int64_t attackRoll, defenceRoll, won, defenceAfter;
  } cases[] = {
      {9, 1, 0, 80},    // 81 against 81: a tie
      {10, 1, 1, 100},  // 82 against 81
      {30, 1, 1, 100},  // 102 against 81
      {1, 30, 0, 80},   // 73 against 110: the draws taken the other way round would win
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::to_string(tc.attackRoll) + " / " + std::to_string(tc.defenceRoll));
    land(5, 4, 1).defence = 100;
    headless::forceDraws({tc.attackRoll, tc.defenceRoll});
    EXPECT_EQ(game::resolveAttack(5, 4, state::human), tc.won);
    EXPECT_EQ(board[5][4].defence, tc.defenceAfter);
    EXPECT_EQ(board[5][4].owner, 1);
  }
}

// The cell blinks through six 100 ms sleeps before either roll. The hook records the draw count at
// each sleep, and all six must still see zero draws. Both blink fields must be 0 afterwards.
TEST_F(CombatTest, RollFlashesTheCellFirst) {
  land(5, 4);
  headless::forceDraws({30, 1});
  std::vector<std::int64_t> drawsDuringFlash;
  headless::setSleepHook([&](std::int64_t) { drawsDuringFlash.push_back(headless::drawCount()); });
  game::resolveAttack(5, 4, state::human);
  EXPECT_EQ(headless::sleeps(), (std::vector<std::int64_t>(6, 100)));
  EXPECT_EQ(drawsDuringFlash, (std::vector<std::int64_t>(6, 0))) << "rolled before the flash ended";
  EXPECT_EQ(headless::drawCount(), 2);
  EXPECT_EQ(gameState.blinkA, 0);
  EXPECT_EQ(gameState.blinkB, 0);
}

TEST_F(CombatTest, ConquestClearsBuildingsAndKeepsIncomeAndBeatenDefence) {
  Cell& c = land(6, 2, 3);
  // Every field gets a distinct value so that each expectation shows whether conquer cleared the
  // field or kept it.
  c = Cell{19, 3, 4, 2, 0, 1, 1, 77, 5, 6, 7, 8};
  game::conquer(6, 2, 4);
  const Cell& after = board[6][2];
  EXPECT_EQ(after.owner, 4);
  EXPECT_EQ(after.roundsOwned, 0);
  EXPECT_EQ(after.fort, 0);
  EXPECT_EQ(after.city, 0);
  EXPECT_EQ(after.terrain, 19);
  EXPECT_EQ(after.income, 2);
  EXPECT_EQ(after.goldMine, 0);
  EXPECT_EQ(after.defence, 77);
  EXPECT_EQ(after.navyScore, 5);
  EXPECT_EQ(after.armyScore, 6);
  EXPECT_EQ(after.fortScore, 7);
  EXPECT_EQ(after.cityScore, 8);
}

// The playing area is columns 1 to 11 by rows 1 to 7. The margin cells at columns 0 and 12 and
// rows 0 and 8 get player 4's cities written directly, bypassing land, and must still be ignored.
TEST_F(CombatTest, CountCitiesCountsOnlyThePlayersCitiesInThePlayingArea) {
  land(1, 1, 4).city = 1;
  land(11, 7, 4).city = 1;
  land(5, 5, 4);
  land(6, 5, 2).city = 1;
  // Cities in the margin can never arise, and must not count if they did.
  for (const auto& [column, row] : {std::pair{0, 3}, {12, 3}, {4, 0}, {4, 8}}) {
    Cell& c = board[column][row];
    c.owner = 4;
    c.city = 1;
  }
  EXPECT_EQ(game::countCities(4), 2);
  EXPECT_EQ(game::countCities(2), 1);
  EXPECT_EQ(game::countCities(1), 0);
}

// Every pixel of a player's box row is its colour: a bar without visible text.
bool boxIsPlainBar(std::int64_t row, std::int64_t player) {
  const std::uint32_t colour = testing_support::rgb(state::playerColourIndex(player));
  // The box of turn slot `row` starts 50 pixels per slot down, 3 pixels in, and is 47 pixels tall
  // and 177 wide from x = 1100. Slot 4, for example, covers y 153 to 199. Any text pixel breaks
  // the match.
  const std::int64_t top = 50 * (row - 1) + 3;
  for (std::int64_t y = top; y < top + 47; ++y) {
    for (std::int64_t x = 1100; x < 1277; ++x) {
      if (headless::pixel(x, y) != colour) return false;
    }
  }
  return true;
}

// Each computer player has its own elimination message. The message is held for 1250 ms, the
// player's slot rises by 10, its box becomes a plain bar and the footer shows its own colour
// again. With three players still holding land, no result is set.
TEST_F(CombatTest, ComputerPlayerWithoutLandIsAnnouncedHeldAndBarred) {
  const struct {
    std::int64_t player;
    std::string message;
  } cases[] = {
      {1, "PC-1 ist erledigt"}, {2, "PC-2 wurde ausgeloescht"}, {3, "PC-3 hat's erwischt"}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.message);
    // Re-run for each case so that every case starts from fresh player records.
    SetUp();
    // Turn slots differ from the ids, so the bar must be drawn in the slot's row.
    const std::int64_t slots[] = {0, 3, 1, 4, 2};
    for (std::int64_t player = 1; player <= 4; ++player) {
      players[player].turnSlot = slots[player];
      // Every other player gets one cell, so only tc.player is without land.
      if (player != tc.player) land(player, 1, player);
    }
    game::checkEliminations();
    EXPECT_EQ(testing_support::messages(), std::vector<std::string>{tc.message});
    EXPECT_EQ(headless::sleeps(), std::vector<std::int64_t>{1250});
    EXPECT_EQ(players[tc.player].turnSlot, slots[tc.player] + 10);
    EXPECT_TRUE(boxIsPlainBar(slots[tc.player], tc.player));
    EXPECT_EQ(headless::pixel(250, 714), testing_support::rgb(view::colourFooter));
    EXPECT_EQ(gameState.result, 0);
  }
}

// Player 3 already has slot 13, so only player 1 is announced and player 3's slot is not raised
// again. In the second part both players 1 and 3 are landless and are announced from player 4
// downwards: 3 before 1.
TEST_F(CombatTest, PlayersAlreadyOutAreNotAnnouncedAgainAndNewOnesGoFromFourDown) {
  land(2, 2, 2);
  land(4, 4, 4);
  players[1].turnSlot = 1;
  players[3].turnSlot = 13;  // out since an earlier accounting
  game::checkEliminations();
  EXPECT_EQ(testing_support::messages(), std::vector<std::string>{"PC-1 ist erledigt"});
  EXPECT_EQ(players[3].turnSlot, 13);

  SetUp();
  land(4, 4, 4);
  land(2, 2, 2);
  game::checkEliminations();
  EXPECT_EQ(testing_support::messages(),
            (std::vector<std::string>{"PC-3 hat's erwischt", "PC-1 ist erledigt"}));
}

// Two players start out of the game through slot + 10, and only the winner owns land, so removing
// lastLoser leaves one player. The result is the winner's id plus 3; winner 4, for example, gives
// 7. When the last loser is the human, a J key is queued for its announcement to wait on.
TEST_F(CombatTest, ThirdPlayerWithoutLandDecidesTheGameForTheOneLeft) {
  const struct {
    std::int64_t winner;
    std::int64_t lastLoser;
    std::int64_t result;
  } cases[] = {{4, 2, 7}, {2, 1, 5}, {1, 3, 4}, {3, 4, 6}};
  for (const auto& tc : cases) {
    SCOPED_TRACE("winner " + std::to_string(tc.winner));
    SetUp();
    for (std::int64_t player = 1; player <= 4; ++player) {
      if (player != tc.winner && player != tc.lastLoser) players[player].turnSlot += 10;
    }
    land(7, 3, tc.winner);
    if (tc.lastLoser == state::human) headless::pushKey(input::keyJ);
    game::checkEliminations();
    EXPECT_EQ(gameState.result, tc.result);
    EXPECT_EQ(players[tc.lastLoser].turnSlot, tc.lastLoser + 10);
    EXPECT_EQ(testing_support::messages().size(), 1u);
  }
}

// The human, player 4, is the only landless player. Its message waits for a key press, and the
// queued S ends up in keyCode. Its slot becomes 14 and its box a plain bar. Because there is no
// computer hold, nothing sleeps.
TEST_F(CombatTest, HumanWithoutLandWaitsForAFreshKeyAndTheGameGoesOn) {
  land(1, 1, 1);
  land(2, 2, 2);
  land(3, 3, 3);
  headless::pushKey(input::keyS);
  game::checkEliminations();
  EXPECT_EQ(testing_support::messages(), std::vector<std::string>{"GAME OVER !!!! <Taste>"});
  EXPECT_EQ(state::keyCode, input::keyS);
  EXPECT_EQ(players[4].turnSlot, 14);
  EXPECT_TRUE(boxIsPlainBar(4, 4));
  EXPECT_EQ(gameState.result, 0);
  // The key was waiting, so there is no pause at all: no computer player's hold.
  EXPECT_TRUE(headless::sleeps().empty());
}

// A J already in keyCode must not count as the press. With no key queued, the headless script runs
// out and throws ScriptEnded after the message is shown but before player 4's slot is raised.
TEST_F(CombatTest, HumanEliminationIgnoresAKeyCodeLeftFromBefore) {
  land(1, 1, 1);
  land(2, 2, 2);
  land(3, 3, 3);
  state::keyCode = input::keyJ;
  EXPECT_THROW(game::checkEliminations(), headless::ScriptEnded);
  EXPECT_EQ(testing_support::lastMessage(), "GAME OVER !!!! <Taste>");
  EXPECT_EQ(players[4].turnSlot, 4);
}

}  // namespace
