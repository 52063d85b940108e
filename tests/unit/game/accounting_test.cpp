// Tests of the round accounting: income, events, defences, caps, elimination and the next round.
#include "game/accounting.h"

#include <gtest/gtest.h>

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
using state::players;
using testing_support::messages;
using testing_support::place;
using testing_support::Spot;

// Every accounting starts and ends with these two messages on the message line, whatever happens
// between them.
const std::string opening = "Hier ist die Zug-Abrechnung: Anfang";
const std::string closing = "Zug-Abrechnung: Ende";
constexpr std::int64_t quietRoll = 50;  // no event

// Cells of one owner down columns 9..11, with the draws each needs for a quiet round.
std::vector<Spot> held(std::int64_t owner, std::int64_t mines, std::int64_t plain) {
  // Cells fill column 9 top to bottom, then 10 and 11, gold mines first: with 11 cells, i = 8
  // lands on column 10, row 2, and the last, i = 10, on column 10, row 4.
  std::vector<Spot> spots;
  for (std::int64_t i = 0; i < mines + plain; ++i) {
    spots.push_back(
        {.column = 9 + i / 7, .row = 1 + i % 7, .owner = owner, .goldMine = i < mines ? 1 : 0});
  }
  return spots;
}

// Two forced draws per owned cell: a roll of quietRoll so no event happens, then 10 for the
// defence.
std::vector<std::int64_t> quietDraws(std::size_t cells) {
  std::vector<std::int64_t> draws;
  for (std::size_t i = 0; i < cells; ++i) draws.insert(draws.end(), {quietRoll, 10});
  return draws;
}

// Counts redraws of the footer title at x 14, each of which clears the message line; an accounting
// is expected to make one per event kind drawn plus one.
std::int64_t footerRedraws() {
  std::int64_t count = 0;
  for (const auto& text : headless::texts()) {
    if (text.text == "TERRANOX" && text.x == 14) ++count;
  }
  return count;
}

// The box text of a player, for example "PC-2 (5/1)" for player 2 with 5 gold and a round income
// of 1; index 0 is unused.
std::string boxText(std::int64_t player) {
  const char* prefixes[] = {"", "PC-1 (", "PC-2 (", "PC-3 (", "YOU  ("};
  return prefixes[player] + std::to_string(players[player].gold) + "/" +
         std::to_string(players[player].roundIncome) + ")";
}

class AccountingTest : public testing_support::GameTest {
 protected:
  // Puts the fixture where an accounting runs: current slot 5, past the four player slots, in
  // round 4, so a finished accounting must leave slot 1 and round 5; pcDelay 1250 matches the 1250
  // ms holds expected below.
  void SetUp() override {
    GameTest::SetUp();
    state::gameState.pcDelay = 1250;
    state::gameState.currentSlot = 5;
    state::gameState.turnNumber = 4;
    // Slots 1..4 hold players 3, 1, 4, 2.
    state::turnOrder = {0, 3, 1, 4, 2, 5};
    // Each player's turnSlot agrees with its place in turnOrder, and each starts with 3 gold and a
    // round income of 1, so a box before any payment reads like "PC-3 (3/1)".
    for (std::int64_t slot = 1; slot <= 4; ++slot) {
      const std::int64_t player = state::turnOrder[slot];
      players[player].turnSlot = slot;
      players[player].colourIndex = state::playerColourIndex(player);
      players[player].gold = 3;
      players[player].roundIncome = 1;
    }
  }
};

TEST_F(AccountingTest, SettlesTheRound) {
  struct Case {
    const char* name;
    std::vector<Spot> cells;
    std::vector<std::int64_t> draws;  // per owned cell: event roll, kind if below 8, defence
    std::vector<std::string> events;  // shown in order, the first on the cell (3,5)
    std::int64_t kindsDrawn;
    std::function<void()> prepare;
    std::function<void()> check;
  };
  const auto noPrep = [] {};
  const Spot other = {.column = 7, .row = 2, .owner = 2};
  // Draws per owned cell, column by column: the event roll, a kind only when the roll is below 8
  // (here 1 rebellion, 2 plague, 3 fort collapse, 4 gold mine), then a defence draw unless the
  // cell has just rebelled; unowned cells and water take no draw.
  const std::vector<Case> cases = {
      {"a home cell pays at the first accounting and a roll of 8 is quiet",
       {{.column = 3, .row = 5, .owner = 2}},
       {8, 10},
       {},
       0,
       noPrep,
       [] {
         // Gold 3 + 1 and roundsOwned 1 → 2 show the cell counted as held; defence 100 is 90 plus
         // the defence draw of 10.
         EXPECT_EQ(players[2].gold, 4);
         EXPECT_EQ(players[2].roundIncome, 1);
         EXPECT_EQ(board[3][5].roundsOwned, 2);
         EXPECT_EQ(board[3][5].defence, 100);
       }},
      {"a conquered cell pays nothing yet but counts",
       {{.column = 3, .row = 5, .owner = 2, .roundsOwned = 0, .city = 1}},
       {quietRoll, 10},
       {},
       0,
       noPrep,
       [] {
         // With roundsOwned 0 nothing is paid into gold, but the cell's income still becomes the
         // round income of 2.
         EXPECT_EQ(players[2].gold, 3);
         EXPECT_EQ(players[2].roundIncome, 2);
         EXPECT_EQ(board[3][5].roundsOwned, 1);
       }},
      {"rebellion pays the old owner once and takes fort and city",
       {{.column = 3, .row = 5, .owner = 2, .roundsOwned = 3, .fort = 1, .city = 1, .defence = 23},
        other},
       {7, 1, quietRoll, 0},
       {"Provinz 3 , 5 rebelliert !!!"},
       1,
       noPrep,
       [] {
         const state::Cell& cell = board[3][5];
         EXPECT_EQ(cell.owner, 0);
         EXPECT_EQ(cell.roundsOwned, 0);
         EXPECT_EQ(cell.income, 1);
         EXPECT_EQ(cell.fort, 0);
         EXPECT_EQ(cell.city, 0);
         EXPECT_EQ(cell.defence, 60);
         // Gold 3 + 2 + 1: the rebelling city cell still pays its 2 this round and the other cell
         // pays 1, while the round income counts only the cell kept; defence 60 is the value of
         // unowned land.
         EXPECT_EQ(players[2].gold, 3 + 2 + 1);
         EXPECT_EQ(players[2].roundIncome, 1);
         EXPECT_EQ(players[2].turnSlot, 4);
       }},
      {"a rebelling gold mine keeps its income and defence",
       {{.column = 3, .row = 5, .owner = 2, .goldMine = 1}, other},
       {1, 1, quietRoll, 0},
       {"Provinz 3 , 5 rebelliert !!!"},
       1,
       noPrep,
       [] {
         EXPECT_EQ(board[3][5].owner, 0);
         // The freed gold mine keeps income 4 and gets defence 100, the same as the unowned gold
         // mine in the last case.
         EXPECT_EQ(board[3][5].income, 4);
         EXPECT_EQ(board[3][5].goldMine, 1);
         EXPECT_EQ(board[3][5].defence, 100);
       }},
      {"the last cell rebelling eliminates without a word; the one player left goes on",
       {{.column = 3, .row = 5, .owner = 2}, {.column = 7, .row = 2, .owner = 3}},
       {7, 1, quietRoll, 0},
       {"Provinz 3 , 5 rebelliert !!!"},
       1,
       [] { players[1].turnSlot = 12; },
       [] {
         // Player 2 loses its last cell and player 4 holds none, so both leave with their slot
         // plus 10 (4 → 14, 3 → 13); player 1 was already out at 12, and player 3 alone stays at
         // slot 1 with no result set.
         EXPECT_EQ(players[2].turnSlot, 14);
         EXPECT_EQ(players[2].roundIncome, 0);
         EXPECT_EQ(players[2].gold, 4);
         EXPECT_EQ(players[1].turnSlot, 12);
         EXPECT_EQ(players[4].turnSlot, 13);
         EXPECT_EQ(players[3].turnSlot, 1);
         EXPECT_EQ(state::gameState.result, 0);
       }},
      {"rebellions taking the last land of everybody end the game without a winner",
       {{.column = 3, .row = 5, .owner = 2}, {.column = 7, .row = 2, .owner = 3}},
       {7, 1, 1, 1},
       {"Provinz 3 , 5 rebelliert !!!", "Provinz 7 , 2 rebelliert !!!"},
       2,
       noPrep,
       [] {
         // All four are out, each at its slot plus 10: player 3 from 1 to 11, player 1 from 2 to
         // 12, player 4 from 3 to 13, player 2 from 4 to 14.
         const std::int64_t outSlots[] = {0, 12, 14, 11, 13};
         for (std::int64_t player = 1; player <= state::playerCount; ++player) {
           EXPECT_EQ(players[player].turnSlot, outSlots[player]) << "player " << player;
         }
         EXPECT_EQ(state::gameState.result, state::resultNoWinner);
       }},
      {"plague destroys a city",
       {{.column = 3, .row = 5, .owner = 2, .city = 1}},
       {7, 2, 5},
       {"Stadt 3 , 5 wurde durch eine Seuche zerstört !!!"},
       1,
       noPrep,
       [] {
         EXPECT_EQ(board[3][5].city, 0);
         EXPECT_EQ(board[3][5].income, 1);
         EXPECT_EQ(board[3][5].owner, 2);
         EXPECT_EQ(board[3][5].defence, 95);
         // Gold rises by the 2 the city earned before the plague, while the round income records
         // the 1 left after it; defence 95 is 90 plus the draw of 5.
         EXPECT_EQ(players[2].gold, 5);
         EXPECT_EQ(players[2].roundIncome, 1);
       }},
      {"plague without a city passes unseen",
       {{.column = 3, .row = 5, .owner = 2, .fort = 1}},
       {7, 2, 5},
       {},
       1,
       noPrep,
       [] {
         EXPECT_EQ(board[3][5].income, 1);
         EXPECT_EQ(board[3][5].fort, 1);
         // Nothing changes but the defence: 90 + 5 + 20 for the fort.
         EXPECT_EQ(board[3][5].defence, 115);
       }},
      {"a fort collapses and leaves the city",
       {{.column = 3, .row = 5, .owner = 2, .fort = 1, .city = 1}},
       {7, 3, 20},
       {"Das Fort auf 3 , 5 ist zusammengebrochen !!!"},
       1,
       noPrep,
       [] {
         EXPECT_EQ(board[3][5].fort, 0);
         EXPECT_EQ(board[3][5].city, 1);
         EXPECT_EQ(board[3][5].income, 2);
         // The fort is gone, so 90 + 20 with no fort bonus; the city adds nothing to the defence.
         EXPECT_EQ(board[3][5].defence, 110);
       }},
      {"a fort collapsing on a gold mine leaves its income of 4",
       {{.column = 3, .row = 5, .owner = 2, .fort = 1, .goldMine = 1}},
       {7, 3, 20},
       {"Das Fort auf 3 , 5 ist zusammengebrochen !!!"},
       1,
       noPrep,
       [] {
         EXPECT_EQ(board[3][5].fort, 0);
         EXPECT_EQ(board[3][5].goldMine, 1);
         EXPECT_EQ(board[3][5].income, 4);
         EXPECT_EQ(board[3][5].defence, 110);
         // 3 + 4 = 7: the mine's income is paid in full and is also the round income.
         EXPECT_EQ(players[2].gold, 7);
         EXPECT_EQ(players[2].roundIncome, 4);
       }},
      {"a fort collapse without a fort passes unseen",
       {{.column = 3, .row = 5, .owner = 2, .city = 1}},
       {7, 3, 20},
       {},
       1,
       noPrep,
       [] {
         EXPECT_EQ(board[3][5].city, 1);
         EXPECT_EQ(board[3][5].defence, 110);
       }},
      {"a gold mine replaces a city",
       {{.column = 3, .row = 5, .owner = 2, .city = 1}},
       {7, 4, 0},
       {"In 3 , 5 wurde eine Goldmine entdeckt !!!"},
       1,
       noPrep,
       [] {
         EXPECT_EQ(board[3][5].goldMine, 1);
         EXPECT_EQ(board[3][5].income, 4);
         EXPECT_EQ(board[3][5].city, 0);
         // As with plague, gold gets the city's 2 from before the find and the round income the
         // mine's 4; defence is 90 + 0.
         EXPECT_EQ(board[3][5].defence, 90);
         EXPECT_EQ(players[2].gold, 5);
         EXPECT_EQ(players[2].roundIncome, 4);
       }},
      {"no gold mine is found without a city",
       {{.column = 3, .row = 5, .owner = 2}},
       {7, 4, 0},
       {},
       1,
       noPrep,
       [] {
         EXPECT_EQ(board[3][5].goldMine, 0);
         EXPECT_EQ(board[3][5].income, 1);
       }},
      {"35 earned adds 30, capped before the treasury is raised",
       held(2, 8, 3),
       quietDraws(11),
       {},
       0,
       [] { players[2].gold = 5; },
       [] {
         // Eight mines at 4 and three plain cells at 1 earn 35; the payment is cut to 30 first, so
         // 5 + 30 = 35 stays under the limit of 40.
         EXPECT_EQ(players[2].gold, 35);
         EXPECT_EQ(players[2].roundIncome, 30);
       }},
      {"the treasury stops at 40",
       held(2, 5, 0),
       quietDraws(5),
       {},
       0,
       [] { players[2].gold = 25; },
       [] {
         // Five mines earn 20, and 25 + 20 = 45 is cut to the treasury limit of 40, while the
         // round income still shows 20.
         EXPECT_EQ(players[2].gold, 40);
         EXPECT_EQ(players[2].roundIncome, 20);
       }},
      {"defences are renewed on every cell",
       {{.column = 3, .row = 5, .owner = 2},
        {.column = 4, .row = 5, .owner = 2, .fort = 1},
        {.column = 5, .row = 5, .owner = 2},
        {.column = 6, .row = 5, .owner = 2, .fort = 1},
        {.column = 7, .row = 5, .defence = 23},
        {.column = 8, .row = 5, .goldMine = 1, .defence = 23}},
       {quietRoll, 0, quietRoll, 20, quietRoll, 20, quietRoll, 0},
       {},
       0,
       [] { board[9][5].defence = 40; },
       [] {
         // Owned cells get 90 plus their draw plus 20 with a fort: 90, 90+20+20, 90+20, 90+0+20 in
         // column order; unowned land and water get 60 and an unowned gold mine 100.
         EXPECT_EQ(board[3][5].defence, 90);
         EXPECT_EQ(board[4][5].defence, 130);
         EXPECT_EQ(board[5][5].defence, 110);
         EXPECT_EQ(board[6][5].defence, 110);
         EXPECT_EQ(board[7][5].defence, 60);
         EXPECT_EQ(board[8][5].defence, 100);
         EXPECT_EQ(board[9][5].defence, 60) << "water";
       }},
  };
  // The message on the line at each pause: an event's only after its flash, each before its hold.
  std::vector<std::string> shownDuringPauses;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rerun for each case so every case starts from the fixture's tables.
    SetUp();
    for (const Spot& spot : c.cells) place(spot);
    c.prepare();
    headless::forceDraws(c.draws);
    shownDuringPauses.clear();
    headless::setSleepHook(
        [&](std::int64_t) { shownDuringPauses.push_back(testing_support::lastMessage()); });

    game::runAccounting();

    // Every forced draw was used, so the accounting took exactly the draws the case lists.
    EXPECT_EQ(headless::drawCount(), static_cast<std::int64_t>(c.draws.size()));
    std::vector<std::string> shown = {opening};
    shown.insert(shown.end(), c.events.begin(), c.events.end());
    shown.push_back(closing);
    EXPECT_EQ(messages(), shown);
    std::vector<std::int64_t> holds;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      // Each shown event adds six 100 ms flashes and a 1250 ms hold, and one more hold comes for
      // the closing message: one event gives 100 six times, 1250, 1250.
      holds.insert(holds.end(), {100, 100, 100, 100, 100, 100, 1250});
    }
    holds.push_back(1250);
    EXPECT_EQ(headless::sleeps(), holds);
    std::vector<std::string> expectedDuringPauses;
    std::string before = opening;
    for (const std::string& event : c.events) {
      expectedDuringPauses.insert(expectedDuringPauses.end(), 6, before);
      expectedDuringPauses.push_back(event);
      before = event;
    }
    expectedDuringPauses.push_back(closing);
    EXPECT_EQ(shownDuringPauses, expectedDuringPauses);
    // kindsDrawn counts every kind drawn, shown or not: the plague without a city shows nothing
    // yet still adds a redraw.
    EXPECT_EQ(footerRedraws(), c.kindsDrawn + 1);
    // The message line ends cleared to the footer colour.
    EXPECT_EQ(headless::pixel(300, 700), testing_support::rgb(view::colourFooter));

    // The boxes, in slot order, then the new turn number.
    const auto& texts = headless::texts();
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts.back().text, "Zug Nr. 5");
    std::vector<const headless::TextRecord*> boxes;
    for (const auto& text : texts) {
      // Box texts are picked out by their x, one per player, and must come in slot order at each
      // slot's row.
      if (text.x == view::playerTextX) boxes.push_back(&text);
    }
    ASSERT_EQ(boxes.size(), 4u);
    for (std::int64_t slot = 1; slot <= 4; ++slot) {
      const std::int64_t player = state::turnOrder[slot];
      const headless::TextRecord& box = *boxes[slot - 1];
      EXPECT_EQ(box.y, view::playerRowY(slot) + view::textDy);
      EXPECT_EQ(box.text, boxText(player));
      // Boxes of players out of the game (slot above 10) are expected in their own colour, all
      // others in grey.
      const bool out = players[player].turnSlot > 10;
      EXPECT_EQ(box.colour, state::palette[out ? players[player].colourIndex : view::colourGrey]);
    }
    EXPECT_EQ(state::gameState.currentSlot, 1);
    EXPECT_EQ(state::gameState.turnNumber, 5);

    if (!c.events.empty()) {
      // The cell's marks on the Screen show its new state: drawing it again changes nothing.
      const std::vector<std::uint32_t> after = testing_support::markArea(3, 5);
      view::drawCell(3, 5);
      EXPECT_TRUE(testing_support::markArea(3, 5) == after) << "the event cell was not redrawn";
    }
    c.check();
  }
}

// With a result already set the accounting does nothing: no draws and no text, and the slot,
// round, gold and roundsOwned all stay as they were.
TEST_F(AccountingTest, ADecidedGameIsLeftAlone) {
  place({.column = 3, .row = 5, .owner = 2});
  state::gameState.result = 5;
  const state::PlayerTable before = players;

  game::runAccounting();

  EXPECT_EQ(headless::drawCount(), 0);
  EXPECT_TRUE(headless::texts().empty());
  EXPECT_EQ(state::gameState.currentSlot, 5);
  EXPECT_EQ(state::gameState.turnNumber, 4);
  EXPECT_EQ(players[2].gold, before[2].gold);
  EXPECT_EQ(board[3][5].roundsOwned, 1);
}

}  // namespace
