// Tests of the computer player: scores, candidates, the choice and the moves it carries out.
#include "game/computer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/tables.h"
#include "support/cell_setup.h"
#include "support/colour.h"
#include "support/fixture.h"
#include "view/board.h"
#include "view/layout.h"
#include "view/palette.h"

namespace {

using state::board;
using state::candidates;
using state::players;
using testing_support::messages;
using testing_support::place;
using testing_support::Spot;

// The computer player under test; its messages and box text read PC-2.
constexpr std::int64_t me = 2;
constexpr std::int64_t noJitter = 9;  // randomRange(0, 18) - 9 == 0

// Every positive score on the board: one jitter draw was due for each.
std::int64_t positiveScores() {
  std::int64_t count = 0;
  // Walks only the playing area, and for each cell the four move kinds from navy to city.
  for (std::int64_t column = 1; column <= state::playColumns; ++column) {
    for (std::int64_t row = 1; row <= state::playRows; ++row) {
      for (std::int64_t kind = state::moveNavy; kind <= state::moveCity; ++kind) {
        if (state::moveScore(board[column][row], kind) > 0) ++count;
      }
    }
  }
  return count;
}

// Returns the stored scores in the order navy, army, fort, city, which is the order the cases
// write them in.
std::array<std::int64_t, 4> scoresOf(std::int64_t column, std::int64_t row) {
  const state::Cell& cell = board[column][row];
  return {cell.navyScore, cell.armyScore, cell.fortScore, cell.cityScore};
}

// Places `count` of me's cities down columns 1 and 2, five rows each: i / 5 picks the column and i
// % 5 the row. Ten cities therefore fill (1,1) to (2,5), clear of the probe at (5,4) and its
// neighbours.
std::vector<Spot> citiesOfMeOutsideColumns4To6(std::int64_t count) {
  std::vector<Spot> spots;
  for (std::int64_t i = 0; i < count; ++i) {
    spots.push_back({.column = 1 + i / 5, .row = 1 + i % 5, .owner = me, .city = 1});
  }
  return spots;
}

bool ownsNothing(std::int64_t player) {
  // Scans the whole board, margin included.
  for (const auto& column : board) {
    for (const auto& cell : column) {
      if (cell.owner == player) return false;
    }
  }
  return true;
}

// The last text drawn in the player box of a turn slot.
const headless::TextRecord* lastBoxText(std::int64_t slot) {
  const headless::TextRecord* found = nullptr;
  // Keeps the last match rather than the first, so the result is the box as the move left it.
  for (const auto& text : headless::texts()) {
    if (text.x == view::playerTextX && text.y == view::playerRowY(slot) + view::textDy) {
      found = &text;
    }
  }
  return found;
}

// Virtual time from the last showing of the text to the next redraw of the footer.
std::int64_t heldUs(const std::string& text) {
  // Returns -1 when no footer redraw, the TERRANOX text at x 14, follows the message.
  const std::int64_t shown = testing_support::messageTimeUs(text);
  for (const auto& record : headless::texts()) {
    if (record.text == "TERRANOX" && record.x == 14 && record.timeUs >= shown) {
      return record.timeUs - shown;
    }
  }
  return -1;
}

class ComputerTest : public testing_support::GameTest {
 protected:
  // Each player's slot and turn order equal its id, with gold 3 and income 1, and the turn starts
  // at me's slot. pcDelay 1250 is the hold the move tests expect after each message.
  void SetUp() override {
    GameTest::SetUp();
    state::gameState.pcDelay = 1250;
    state::gameState.currentSlot = me;
    for (std::int64_t player = 1; player <= 4; ++player) {
      state::turnOrder[player] = player;
      players[player].turnSlot = player;
      players[player].colourIndex = state::playerColourIndex(player);
      players[player].gold = 3;
      players[player].roundIncome = 1;
    }
    state::turnOrder[5] = 5;
  }
};

// The probe cell at (5,4) is scored for me after its neighbours are placed. Forced draws of 9 make
// every jitter zero, so each score is the rule's base value. One draw must be taken for each
// positive score on the board.
TEST_F(ComputerTest, ScoresEachCellByOwnerNeighboursAndBuildings) {
  struct Case {
    const char* name;
    std::vector<Spot> around;
    Spot probe;
    std::array<std::int64_t, 4> navyArmyFortCity;
  };
  const std::vector<Spot> ownLeft = {{.column = 4, .row = 4, .owner = me}};
  // All four neighbours of (5,4) are land, so the probe has neither a coast nor an own neighbour.
  const std::vector<Spot> unownedAllRound = {{.column = 5, .row = 3},
                                             {.column = 6, .row = 4},
                                             {.column = 5, .row = 5},
                                             {.column = 4, .row = 4}};
  const std::vector<Spot> foreignRight = {{.column = 6, .row = 4, .owner = 3}};
  const std::vector<Spot> unownedRight = {{.column = 6, .row = 4}};
  // Read off the cases: unowned land next to me scores army 80, otherwise navy 50 if it is not
  // surrounded by land. Foreign land scores 45 and 30 in the same two situations. A fort takes 10
  // off, a city adds 5 and a gold mine adds 5.
  const std::vector<Case> cases = {
      {"unowned next to own land", ownLeft, {.column = 5, .row = 4}, {0, 80, 0, 0}},
      {"unowned gold mine next to own land",
       ownLeft,
       {.column = 5, .row = 4, .goldMine = 1},
       {0, 85, 0, 0}},
      {"unowned coast out of reach", {}, {.column = 5, .row = 4}, {50, 0, 0, 0}},
      {"unowned gold mine on a coast out of reach",
       {},
       {.column = 5, .row = 4, .goldMine = 1},
       {55, 0, 0, 0}},
      {"unowned inland out of reach", unownedAllRound, {.column = 5, .row = 4}, {0, 0, 0, 0}},
      {"foreign next to own land", ownLeft, {.column = 5, .row = 4, .owner = 3}, {0, 45, 0, 0}},
      {"foreign fort next to own land",
       ownLeft,
       {.column = 5, .row = 4, .owner = 3, .fort = 1},
       {0, 35, 0, 0}},
      {"foreign city next to own land",
       ownLeft,
       {.column = 5, .row = 4, .owner = 3, .city = 1},
       {0, 50, 0, 0}},
      {"foreign fort and city next to own land",
       ownLeft,
       {.column = 5, .row = 4, .owner = 1, .fort = 1, .city = 1},
       {0, 40, 0, 0}},
      {"foreign coast out of reach", {}, {.column = 5, .row = 4, .owner = 3}, {30, 0, 0, 0}},
      {"foreign fort on a coast",
       {},
       {.column = 5, .row = 4, .owner = 3, .fort = 1},
       {20, 0, 0, 0}},
      {"foreign city on a coast",
       {},
       {.column = 5, .row = 4, .owner = 4, .city = 1},
       {35, 0, 0, 0}},
      {"foreign fort and city on a coast",
       {},
       {.column = 5, .row = 4, .owner = 3, .fort = 1, .city = 1},
       {25, 0, 0, 0}},
      {"foreign inland out of reach",
       unownedAllRound,
       {.column = 5, .row = 4, .owner = 3},
       {0, 0, 0, 0}},
      {"the margin beyond column 1 is a coast",
       {{.column = 1, .row = 3}, {.column = 2, .row = 4}, {.column = 1, .row = 5}},
       {.column = 1, .row = 4, .owner = 3},
       {30, 0, 0, 0}},
      {"own at a border", foreignRight, {.column = 5, .row = 4, .owner = me}, {0, 0, 55, 25}},
      {"own next to unowned land only counts as inland",
       unownedRight,
       {.column = 5, .row = 4, .owner = me},
       {0, 0, 30, 40}},
      {"own border with a fort",
       foreignRight,
       {.column = 5, .row = 4, .owner = me, .fort = 1},
       {0, 0, 0, 25}},
      {"own inland with a city",
       {},
       {.column = 5, .row = 4, .owner = me, .city = 1},
       {0, 0, 30, 0}},
      {"own with fort and city",
       {},
       {.column = 5, .row = 4, .owner = me, .fort = 1, .city = 1},
       {0, 0, 0, 0}},
      {"own gold mine takes no city",
       {},
       {.column = 5, .row = 4, .owner = me, .goldMine = 1},
       {0, 0, 30, 0}},
      {"nine cities elsewhere still allow one more",
       citiesOfMeOutsideColumns4To6(9),
       {.column = 5, .row = 4, .owner = me},
       {0, 0, 30, 40}},
      {"ten cities elsewhere allow none",
       citiesOfMeOutsideColumns4To6(10),
       {.column = 5, .row = 4, .owner = me},
       {0, 0, 30, 0}},
  };
  // For own cells the cases give fort 55 and city 25 at a foreign border, and fort 30 and city 40
  // otherwise. An existing fort or city zeroes that score, a gold mine zeroes the city, and ten
  // cities already owned allow no further city.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    place(c.around);
    place(c.probe);
    // 200 draws are more than any case needs; the number actually drawn is checked against the
    // count of positive scores.
    headless::forceDraws(std::vector<std::int64_t>(200, noJitter));
    game::scoreMoves(me);
    EXPECT_EQ(scoresOf(c.probe.column, c.probe.row), c.navyArmyFortCity);
    EXPECT_EQ(headless::drawCount(), positiveScores());
  }
}

// Draws 0, 18 and 4 give jitters of -9, +9 and -5 in visit order. Navy on (2,5) becomes 50 - 9 =
// 41. On (3,1), which counts as inland since its neighbours are unowned, fort becomes 30 + 9 = 39
// and city 40 - 5 = 35.
TEST_F(ComputerTest, JittersPositiveScoresInVisitOrderAndListsThemAsCandidates) {
  // Column 2 comes before column 3 although its row is lower down.
  place({{.column = 3, .row = 1, .owner = me}, {.column = 2, .row = 5}});
  players[me].gold = 4;
  // Filling all 120 entries with 7s checks that scoreMoves zeroes the entries it does not use.
  for (std::int64_t entry = 1; entry <= 120; ++entry) candidates[entry] = {7, 7, 7, 7};
  headless::forceDraws({0, 18, 4});

  game::scoreMoves(me);

  EXPECT_EQ(scoresOf(2, 5), (std::array<std::int64_t, 4>{41, 0, 0, 0}));
  EXPECT_EQ(scoresOf(3, 1), (std::array<std::int64_t, 4>{0, 0, 39, 35}));
  EXPECT_EQ(headless::drawCount(), 3);
  // Each key is score * 1000 + entry number; for example 39 * 1000 + 2 = 39002.
  const std::vector<std::array<std::int64_t, 4>> expected = {{41001, state::moveNavy, 2, 5},
                                                             {39002, state::moveFort, 3, 1},
                                                             {35003, state::moveCity, 3, 1}};
  for (std::int64_t entry = 1; entry <= 120; ++entry) {
    SCOPED_TRACE(entry);
    const state::Candidate& c = candidates[entry];
    const std::array<std::int64_t, 4> got = {c.key, c.kind, c.column, c.row};
    const std::array<std::int64_t, 4> want =
        entry <= 3 ? expected[entry - 1] : std::array<std::int64_t, 4>{0, 0, 0, 0};
    EXPECT_EQ(got, want);
  }
}

// The cases show army costing 1 gold, city 2, fort 3 and navy 4. A move the player cannot pay
// keeps its entry but with kind and key 0. chooseMove returns 0 when every entry is empty.
TEST_F(ComputerTest, DropsWhatThePlayerCannotPayAndChoosesFromTheRest) {
  // Entries in visit order: 1 fort and 2 city on (4,4), 3 army on (5,4), 4 navy on (9,2).
  struct Case {
    std::int64_t gold;
    std::array<std::int64_t, 4> kinds;
    std::int64_t chosen;
  };
  const std::vector<Case> cases = {
      {0, {0, 0, 0, 0}, 0},
      {1, {0, 0, state::moveArmy, 0}, 3},
      {2, {0, state::moveCity, state::moveArmy, 0}, 3},
      {3, {state::moveFort, state::moveCity, state::moveArmy, 0}, 3},
      {4, {state::moveFort, state::moveCity, state::moveArmy, state::moveNavy}, 3},
  };
  // Base scores of entries 1 to 4: fort 30 and city 40 on inland (4,4), army 80 on (5,4), navy 50
  // on (9,2). The army therefore wins whenever it is affordable.
  const std::array<std::int64_t, 4> scores = {30, 40, 80, 50};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    SetUp();
    place({{.column = 4, .row = 4, .owner = me}, {.column = 5, .row = 4}, {.column = 9, .row = 2}});
    players[me].gold = c.gold;
    headless::forceDraws(std::vector<std::int64_t>(4, noJitter));
    game::scoreMoves(me);
    for (std::int64_t entry = 1; entry <= 4; ++entry) {
      const std::int64_t kind = c.kinds[entry - 1];
      EXPECT_EQ(candidates[entry].kind, kind);
      // With gold 2, for example, entry 2 gets 40 * 1000 + 2 = 40002.
      EXPECT_EQ(candidates[entry].key, kind == 0 ? 0 : scores[entry - 1] * 1000 + entry);
    }
    EXPECT_EQ(game::chooseMove(), c.chosen);
  }
}

// The entry number is the low part of the key, so among equal scores the entry listed last wins.
TEST_F(ComputerTest, EqualScoresGoToTheLaterEntry) {
  struct Case {
    const char* name;
    std::vector<Spot> spots;
    std::int64_t gold;
    std::vector<std::int64_t> draws;
    std::array<std::int64_t, 3> kindColumnRow;
  };
  const Spot own = {.column = 5, .row = 4, .owner = me};
  // In the first two cases (5,4) is inland and gold 1 pays only for armies, so both unowned
  // neighbours score army 80. Column 6 is visited after column 5, and row 5 after row 3.
  const std::vector<Case> cases = {
      {"higher column beats higher row",
       {own, {.column = 5, .row = 5}, {.column = 6, .row = 4}},
       1,
       std::vector<std::int64_t>(4, noJitter),
       {state::moveArmy, 6, 4}},
      {"higher row in the same column",
       {own, {.column = 5, .row = 3}, {.column = 5, .row = 5}},
       1,
       std::vector<std::int64_t>(4, noJitter),
       {state::moveArmy, 5, 5}},
      {"city before fort on the same cell", {own}, 3, {18, 8}, {state::moveCity, 5, 4}},
      {"a higher score beats the later kind", {own}, 3, {18, 7}, {state::moveFort, 5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    place(c.spots);
    players[me].gold = c.gold;
    // Draws 18 and 8 make fort 39 and city 39, a tie that the later city entry wins. Draws 18 and
    // 7 make city 38, so the fort wins.
    headless::forceDraws(c.draws);
    game::scoreMoves(me);
    // A copy is taken before chooseMove to confirm afterwards that the choice left every key where
    // it was.
    const state::CandidateList before = candidates;
    const std::int64_t entry = game::chooseMove();
    ASSERT_GT(entry, 0);
    const state::Candidate& chosen = candidates[entry];
    EXPECT_EQ((std::array<std::int64_t, 3>{chosen.kind, chosen.column, chosen.row}),
              c.kindColumnRow);
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(candidates[i].key, before[i].key) << "the choice sorts a copy, entry " << i;
    }
  }
}

// 77 own cells give 154 candidates, more than the list holds; a sanitizer
// build reports any write past its end.
TEST_F(ComputerTest, AFullyOwnedBoardFillsTheListWithoutOverrunningIt) {
  // Every one of the 11 × 7 cells is own and inland, so each yields a fort candidate and a city
  // candidate, listed in that order.
  for (std::int64_t column = 1; column <= state::playColumns; ++column) {
    for (std::int64_t row = 1; row <= state::playRows; ++row) {
      place({.column = column, .row = row, .owner = me});
    }
  }
  players[me].gold = 40;
  // All 154 jitters are still drawn even though only 120 entries fit in the list.
  headless::forceDraws(std::vector<std::int64_t>(154, noJitter));

  game::scoreMoves(me);

  EXPECT_EQ(headless::drawCount(), 154);
  for (std::int64_t entry = 1; entry <= 120; ++entry) {
    // The entry numbers inside the keys show that entries 1 to 120 hold the first 120 candidates,
    // in order.
    EXPECT_EQ(candidates[entry].key % 1000, entry);
  }
  // Inland everywhere: the cities (40) outscore the forts (30); the last one listed wins.
  const std::int64_t entry = game::chooseMove();
  // Entry 120 is the city of the 60th cell; all cities tie at 40, so the last one listed wins.
  EXPECT_EQ(candidates[entry].kind, state::moveCity);
  EXPECT_EQ(entry, 120);
}

TEST_F(ComputerTest, CarriesOutTheChosenMove) {
  struct Case {
    const char* name;
    std::vector<Spot> spots;
    std::int64_t gold;
    std::vector<std::int64_t> draws;  // jitter, then the two combat rolls
    std::vector<std::string> shown;
    std::vector<std::int64_t> holds;
    std::int64_t goldAfter;
    bool turnEnds;
    std::array<std::int64_t, 2> drawn;  // the cell the move changes; column 0 for none
    std::function<void()> prepare;
    std::function<void()> check;
  };
  // Six 100 ms blinks of the attacked cell, then the 1250 ms hold after the result.
  const std::vector<std::int64_t> blinkThenHold = {100, 100, 100, 100, 100, 100, 1250};
  const auto noPrep = [] {};
  // Keeps PC-1 in the game, so that taking unowned land decides nothing.
  const Spot farAway = {.column = 11, .row = 7, .owner = 1};
  // The cases show the turn ending when the move leaves gold at 0 or the player passes. A move
  // that leaves gold keeps the slot; the city, for example, takes gold from 5 to 3.
  const std::vector<Case> cases = {
      {"army conquers unowned land",
       {{.column = 4, .row = 3, .owner = me}, {.column = 5, .row = 3}, farAway},
       1,
       {9, 9, 9, 9, 1, 30},
       {"PC-2 Army-ANGRIFF auf 5,3", "PC-2 Army-ANGRIFF auf 5,3 - erfolgreich !!!"},
       blinkThenHold,
       0,
       true,
       {5, 3},
       noPrep,
       [] {
         EXPECT_EQ(board[5][3].owner, me);
         EXPECT_EQ(board[5][3].roundsOwned, 0);
         EXPECT_EQ(state::gameState.result, 0);
       }},
      {"army fails against a strong cell",
       {{.column = 4, .row = 3, .owner = me}, {.column = 5, .row = 3, .owner = 3}},
       2,
       {9, 9, 9, 1, 30},
       {"PC-2 Army-ANGRIFF auf 5,3", "PC-2 Army-ANGRIFF auf 5,3 - fehlgeschlagen !!!"},
       blinkThenHold,
       1,
       false,
       {5, 3},
       [] { board[5][3].defence = 120; },
       [] {
         EXPECT_EQ(board[5][3].owner, 3);
         // Rolls 1 and 30 give 73 against 120 - 20 + 30 = 130. The failure costs the defender 20,
         // leaving 100.
         EXPECT_EQ(board[5][3].defence, 100);
       }},
      {"army attacks a fortified cell and weakens it on failure",
       {{.column = 4, .row = 3, .owner = me}, {.column = 5, .row = 3, .owner = 3, .fort = 1}},
       1,
       {9, 9, 9, 30, 1},
       {"PC-2 Army-ANGRIFF auf 5,3", "PC-2 Army-ANGRIFF auf 5,3 - fehlgeschlagen !!!"},
       blinkThenHold,
       0,
       true,
       {5, 3},
       [] { board[5][3].defence = 110; },
       [] {
         // 102 against 110 + 1 - 20 + 20 for the fort.
         EXPECT_EQ(board[5][3].owner, 3);
         EXPECT_EQ(board[5][3].fort, 1);
         // The lost attack costs 20 defence but leaves the fort standing.
         EXPECT_EQ(board[5][3].defence, 90);
       }},
      {"navy lands on a distant coast",
       {{.column = 2, .row = 2, .owner = me}, {.column = 8, .row = 5}, farAway},
       4,
       {9, 9, 9, 9, 1, 30},
       {"PC-2 Navy-ANGRIFF auf 8,5", "PC-2 Navy-ANGRIFF auf 8,5 - erfolgreich !!!"},
       blinkThenHold,
       0,
       true,
       {8, 5},
       noPrep,
       [] { EXPECT_EQ(board[8][5].owner, me); }},
      {"fort at a border",
       {{.column = 4, .row = 3, .owner = me}, {.column = 5, .row = 3, .owner = 3}},
       3,
       {9, 9, 9},
       {"PC-2 Fort gebaut auf 4,3"},
       {1250},
       0,
       true,
       {4, 3},
       noPrep,
       [] {
         EXPECT_EQ(board[4][3].fort, 1);
         EXPECT_EQ(board[4][3].income, 1);
       }},
      {"city inland",
       {{.column = 4, .row = 3, .owner = me}},
       5,
       {9, 9},
       {"PC-2 City gebaut auf 4,3"},
       {1250},
       3,
       false,
       {4, 3},
       noPrep,
       [] {
         EXPECT_EQ(board[4][3].city, 1);
         EXPECT_EQ(board[4][3].income, 2);
       }},
      {"no gold means a pass",
       {{.column = 4, .row = 3, .owner = me}, {.column = 5, .row = 3}},
       0,
       {9, 9, 9},
       {"PC-2 Aussetzen !!"},
       {1250},
       0,
       true,
       {0, 0},
       noPrep,
       [] { EXPECT_EQ(board[5][3].owner, 0); }},
      {"nothing to do ends the turn with gold left",
       {{.column = 4, .row = 3, .owner = me, .fort = 1, .city = 1}},
       10,
       {},
       {"PC-2 Aussetzen !!"},
       {1250},
       10,
       true,
       {0, 0},
       noPrep,
       [] {}},
      {"a conquest that leaves one player with land decides the game",
       {{.column = 4, .row = 3, .owner = me}, {.column = 5, .row = 3, .owner = 3}},
       1,
       {9, 9, 9, 30, 1},
       {"PC-2 Army-ANGRIFF auf 5,3", "PC-2 Army-ANGRIFF auf 5,3 - erfolgreich !!!",
        "PC-3 hat's erwischt"},
       {100, 100, 100, 100, 100, 100, 1250, 1250},
       0,
       true,
       {5, 3},
       noPrep,
       [] {
         // With players 1 and 4 already out, taking PC-3's last cell leaves only me, so the result
         // is 5. The announcement adds a second 1250 ms hold.
         EXPECT_EQ(state::gameState.result, 5);
         EXPECT_EQ(players[3].turnSlot, 13);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    place(c.spots);
    // Players without land are out already, so a conquest announces no one else.
    for (std::int64_t player = 1; player <= 4; ++player) {
      if (player != me && ownsNothing(player)) players[player].turnSlot += 10;
    }
    c.prepare();
    players[me].gold = c.gold;
    headless::forceDraws(c.draws);

    game::computerMove(me);

    // Every forced draw must be used. One draw more or fewer means some score came out positive or
    // zero unexpectedly.
    EXPECT_EQ(headless::drawCount(), static_cast<std::int64_t>(c.draws.size()));
    // The move begins by lighting the player's box, before anything else is shown.
    ASSERT_FALSE(headless::texts().empty());
    const headless::TextRecord& first = headless::texts().front();
    EXPECT_EQ(first.text, "PC-2 (" + std::to_string(c.gold) + "/1)");
    EXPECT_EQ(first.y, view::playerRowY(me) + view::textDy);
    EXPECT_EQ(first.colour, state::palette[view::colourYellow]);
    EXPECT_EQ(messages(), c.shown);
    EXPECT_EQ(headless::sleeps(), c.holds);
    // The last message must stay at least 1250 ms of virtual time, counted in microseconds, before
    // the footer text is drawn again.
    EXPECT_GE(heldUs(c.shown.back()), 1250000);
    EXPECT_EQ(headless::pixel(300, 700), testing_support::rgb(view::colourFooter));
    EXPECT_EQ(players[me].gold, c.goldAfter);
    EXPECT_EQ(state::gameState.currentSlot, c.turnEnds ? me + 1 : me);
    const headless::TextRecord* box = lastBoxText(me);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "PC-2 (" + std::to_string(c.goldAfter) + "/1)");
    // The box stays yellow while me may move again and turns grey when the turn ends.
    EXPECT_EQ(box->colour, state::palette[c.turnEnds ? view::colourGrey : view::colourYellow]);
    if (c.drawn[0] > 0) {
      // The Screen already shows the cell as the tables hold it.
      const std::vector<std::uint32_t> shownMarks =
          testing_support::markArea(c.drawn[0], c.drawn[1]);
      // Redraws the cell from the tables. Identical marks before and after show that the move had
      // already drawn it.
      view::drawCell(c.drawn[0], c.drawn[1]);
      EXPECT_TRUE(testing_support::markArea(c.drawn[0], c.drawn[1]) == shownMarks);
    }
    c.check();
  }
}

// A player whose slot has been raised by 10 only shows its box in its own colour for 250 ms. There
// are no draws and no messages, and the turn passes to the next slot.
TEST_F(ComputerTest, AnEliminatedPlayersSlotOnlyShowsItsBoxBriefly) {
  players[me].turnSlot = me + 10;
  place({.column = 4, .row = 3, .owner = 1});

  game::computerMove(me);

  EXPECT_EQ(headless::sleeps(), std::vector<std::int64_t>{250});
  EXPECT_EQ(headless::drawCount(), 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(state::gameState.currentSlot, me + 1);
  const headless::TextRecord* box = lastBoxText(me);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->colour, state::palette[state::playerColourIndex(me)]);
}

}  // namespace
