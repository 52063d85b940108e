// Tests of the human player's actions: every refusal and result, payment, the repeated attack,
// positions off the playing area.
#include "game/actions.h"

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
#include "view/board.h"
#include "view/layout.h"
#include "view/palette.h"

namespace {

using state::board;
using state::Cell;
using state::gameState;
using state::players;

// Held cells of this board were taken two rounds ago, with a conquest's defence.
void land(std::int64_t column, std::int64_t row, std::int64_t owner = 0) {
  testing_support::place({.column = column,
                          .row = row,
                          .owner = owner,
                          .roundsOwned = 2,
                          .defence = owner == 0 ? 60 : 100,
                          .terrain = 13});
}

// A gold mine pays 4, as the accounting tests also expect.
void setGoldMine(std::int64_t column, std::int64_t row) {
  board[column][row].goldMine = 1;
  board[column][row].income = 4;
}

// The board of every case (land everywhere named, water elsewhere):
//   (3,3) YOU; (3,4) YOU with a gold mine; (4,4) YOU with a city (income 2);
//   (4,3) free land next to YOU; (2,3) PC-1 with a fort, defence 110;
//   (3,2) PC-2 with a city, income 2, defence 90; (6,3) free land alone in the sea;
//   (9,4) PC-3 inland, with free land on all four sides; (1,6) free land on the
//   left edge with land above, below and to the right; (6,6) PC-1 gold mine;
//   (10,7) PC-1 and (11,7) PC-2, so no conquest below eliminates anyone.
class ActionsTest : public testing_support::GameTest {
 protected:
  // Builds the four player records and then the board described above; each case changes gold and
  // cells afterwards.
  void SetUp() override {
    GameTest::SetUp();
    for (std::int64_t player = 1; player <= 4; ++player) {
      players[player] = state::PlayerRecord{5 - player, state::playerColourIndex(player), 3, 1};
    }
    land(3, 3, 4);
    land(3, 4, 4);
    setGoldMine(3, 4);
    land(4, 4, 4);
    board[4][4].city = 1;
    board[4][4].income = 2;
    land(4, 3);
    land(2, 3, 1);
    board[2][3].fort = 1;
    board[2][3].defence = 110;
    land(3, 2, 2);
    board[3][2].city = 1;
    board[3][2].income = 2;
    board[3][2].defence = 90;
    land(6, 3);
    land(9, 4, 3);
    // Free land around (9,4) on all four sides leaves PC-3's cell with no coast for a navy
    // landing.
    for (const auto& [column, row] : {std::pair{9, 3}, {9, 5}, {8, 4}, {10, 4}}) land(column, row);
    land(1, 6);
    // The left edge is the only side of (1,6) without land, and the navy case expects a landing
    // there to succeed.
    for (const auto& [column, row] : {std::pair{1, 5}, {1, 7}, {2, 6}}) land(column, row);
    land(6, 6, 1);
    setGoldMine(6, 6);
    land(10, 7, 1);
    land(11, 7, 2);
  }
};

// Twelve Cell fields in one vector, so a failed comparison prints every one of their values.
std::vector<std::int64_t> fieldsOf(const Cell& c) {
  return {c.terrain, c.owner,   c.roundsOwned, c.income,    c.goldMine,  c.fort,
          c.city,    c.defence, c.navyScore,   c.armyScore, c.fortScore, c.cityScore};
}

void expectBoardsEqual(const state::Board& expected) {
  // Every cell from index 0 is compared, so a change anywhere, not just at the target, fails the
  // case.
  for (std::int64_t column = 0; column < state::boardColumns; ++column) {
    for (std::int64_t row = 0; row < state::boardRows; ++row) {
      EXPECT_EQ(fieldsOf(board[column][row]), fieldsOf(expected[column][row]))
          << "cell " << column << "," << row;
    }
  }
}

// What the message line must show at the end: untouched is not checked, cleared is the footer
// colour, held the message colour.
enum class Line { untouched, cleared, held };

void expectMessageLine(Line line) {
  const std::uint32_t probe = headless::pixel(250, 714);  // left of any centred text
  if (line == Line::cleared) {
    EXPECT_EQ(probe, testing_support::rgb(view::colourFooter));
  } else if (line == Line::held) {
    EXPECT_EQ(probe, testing_support::rgb(view::colourMessage));
  }
}

// One action on one target: gold before and after, forced draws, the messages and sleeps expected,
// the change applied to the expected copy of the target cell, the repeated-attack flag afterwards,
// the message line at the end and an extra set-up run first.
struct ActionCase {
  std::string name;
  std::int64_t action;
  std::int64_t column, row;
  std::int64_t gold;
  std::vector<std::int64_t> draws;
  std::vector<std::string> messages;
  std::vector<std::int64_t> sleeps;
  std::int64_t goldAfter;
  void (*change)(Cell&);
  std::int64_t autoAttackAfter;  // every case starts with the repeated attack on
  Line line;
  void (*arrange)();
};

struct Target {
  std::int64_t column, row;
};

void none() {}
void same(Cell&) {}
// A conquest hands the cell to YOU as new land and removes its fort and city, leaving income and
// defence as they were.
void takenByYou(Cell& c) {
  c.owner = 4;
  c.roundsOwned = 0;
  c.fort = 0;
  c.city = 0;
}
// A failed attack takes 20 from the defender's defence.
void weakened(Cell& c) { c.defence -= 20; }
void fortified(Cell& c) { c.fort = 1; }
void cityBuilt(Cell& c) {
  c.city = 1;
  c.income += 1;
}
void conqueredCityCell() {
  board[4][3].owner = 4;
  board[4][3].income = 2;
}
// Nine more besides the one at (4,4): exactly the limit.
void tenCities() {
  for (std::int64_t column = 1; column <= 9; ++column) {
    land(column, 7, 4);
    board[column][7].city = 1;
  }
}

// A refusal draws nothing, shows its one message, holds it 1250 ms and clears the line, leaving
// gold and board as they were.
ActionCase refused(std::string name, std::int64_t action, Target at, std::int64_t gold,
                   std::string message, std::int64_t autoAttackAfter) {
  return {name,   action, at.column, at.row,          gold,          {},  {message},
          {1250}, gold,   same,      autoAttackAfter, Line::cleared, none};
}

// An attack pays first (army 1, navy 4), announces, waits 500 ms, flashes six times at 100 ms and
// holds the result 1250 ms; a win ends the repeated attack and a loss keeps it on.
ActionCase attacked(std::string name, std::int64_t action, Target at, std::int64_t gold,
                    std::vector<std::int64_t> draws, bool won) {
  const std::string prefix = action == state::actionArmy ? "Army: " : "Navy: ";
  const std::int64_t cost = action == state::actionArmy ? 1 : 4;
  return {name,
          action,
          at.column,
          at.row,
          gold,
          draws,
          {prefix + "ANGRIFF !!!",
           prefix + (won ? "ANGRIFF - erfolgreich !!!" : "ANGRIFF - fehlgeschlagen !!!")},
          {500, 100, 100, 100, 100, 100, 100, 1250},
          gold - cost,
          won ? takenByYou : weakened,
          won ? 0 : 1,
          Line::cleared,
          none};
}

// A build shows no message, does not sleep, keeps the repeated attack on and leaves the message
// line as it was.
ActionCase built(std::string name, std::int64_t action, Target at, std::int64_t gold,
                 std::int64_t goldAfter, void (*change)(Cell&), void (*arrange)() = none) {
  return {name,      action, at.column, at.row,          gold,   {}, {}, {},
          goldAfter, change, 1,         Line::untouched, arrange};
}

const std::int64_t army = state::actionArmy;
const std::int64_t navy = state::actionNavy;
const std::int64_t fort = state::actionFort;
const std::int64_t city = state::actionCity;

const ActionCase tenCitiesCase = [] {
  // The eleventh city is refused like the others, except that its message is still on the line at
  // the end.
  ActionCase c = refused("eleventh city", city, {3, 3}, 5, "Maximalzahl von cities erreicht", 1);
  c.line = Line::held;
  c.arrange = tenCities;
  return c;
}();

// Army and navy refusals turn the repeated attack off; fort, city and no-action refusals leave it
// on. Gold sits at or just under each cost: army 1, navy 4, fort 3, city 2.
const ActionCase actionCases[] = {
    refused("army own cell", army, {3, 3}, 3, "Army: Willst Du Dich selber angreifen?", 0),
    refused("army water", army, {5, 5}, 3, "Army: Da ist doch nur Wasser - was soll das?!", 0),
    refused("army no own neighbour", army, {6, 3}, 3, "Army: Einsatz nur von Nachbarfeld", 0),
    attacked("army on free land with its last gold", army, {4, 3}, 1, {1, 30}, true),
    attacked("army beaten by a fort", army, {2, 3}, 3, {30, 1}, false),
    attacked("army takes a city", army, {3, 2}, 3, {30, 1}, true),
    refused("army without gold", army, {4, 3}, 0, "Army: KEIN Gold!!", 0),
    refused("navy own cell", navy, {3, 4}, 4, "Navy: Willst Du Dich selber angreifen?", 0),
    refused("navy water", navy, {5, 5}, 4, "Navy: Da ist doch nur Wasser - was soll das?!", 0),
    refused("navy inland", navy, {9, 4}, 4, "Navy: Keine Kueste zum Anlanden vorhanden !!", 0),
    attacked("navy far over the sea", navy, {6, 3}, 5, {1, 30}, true),
    attacked("navy on the left edge", navy, {1, 6}, 4, {1, 30}, true),
    attacked("navy beaten by a fort", navy, {2, 3}, 4, {30, 1}, false),
    refused("navy short of gold", navy, {6, 3}, 3, "Navy: Nicht genug Gold!!", 0),
    refused("fort on water", fort, {5, 5}, 3, "Fortbau: Was soll das, hier ist Wasser \?\?!!", 1),
    refused("fort on a foreign fort", fort, {2, 3}, 3,
            "Fortbau: Hier ist doch schon ein Fort \?\?!!", 1),
    refused("fort on foreign land", fort, {3, 2}, 3,
            "Fortbau: Du kannst nur auf eigenem Land bauen!!", 1),
    refused("fort on free land", fort, {4, 3}, 3, "Fortbau: Du kannst nur auf eigenem Land bauen!!",
            1),
    built("fort built", fort, {3, 3}, 3, 0, fortified),
    refused("fort short of gold", fort, {3, 3}, 2, "Fort: Nicht genug Gold!!", 1),
    refused("city on water", city, {5, 5}, 2,
            "Citybau: Venedig wurde schon gebaut, hier ist Wasser!!", 1),
    refused("city on own gold mine", city, {3, 4}, 2,
            "Citybau: Wegen der Goldmine geht das hier nicht!!", 1),
    refused("city on foreign gold mine", city, {6, 6}, 2,
            "Citybau: Wegen der Goldmine geht das hier nicht!!", 1),
    refused("city on own city", city, {4, 4}, 2, "Citybau: Hier ist doch schon eine Stadt \?\?!!",
            1),
    refused("city on foreign city", city, {3, 2}, 2,
            "Citybau: Hier ist doch schon eine Stadt \?\?!!", 1),
    refused("city on foreign land", city, {2, 3}, 2,
            "Citybau: Du kannst nur auf eigenem Land bauen!!", 1),
    tenCitiesCase,
    built("city built", city, {3, 3}, 2, 0, cityBuilt),
    built("city on a conquered city cell", city, {4, 3}, 4, 2, cityBuilt, conqueredCityCell),
    refused("city short of gold", city, {3, 3}, 1, "Citybau: Nicht genug Gold!!", 1),
    refused("nothing selected", state::actionNone, {3, 3}, 3, "keine Aktion ausgewaehlt !", 1),
};

TEST_F(ActionsTest, EveryActionAnswersEveryKindOfTarget) {
  for (const ActionCase& tc : actionCases) {
    SCOPED_TRACE(tc.name);
    // The fixture is rebuilt for each case, and arrange runs after it so it can change the common
    // board.
    SetUp();
    tc.arrange();
    players[4].gold = tc.gold;
    gameState.selectedAction = tc.action;
    gameState.autoAttack = 1;
    headless::forceDraws(tc.draws);
    // The expected board is the board before the action with only the target cell changed.
    state::Board expected = board;
    tc.change(expected[tc.column][tc.row]);
    std::vector<std::uint32_t> marksAtLastHold;
    // Records the target's marks at each sleep, so after the action it holds them as they were at
    // the last hold.
    headless::setSleepHook(
        [&](std::int64_t) { marksAtLastHold = testing_support::markArea(tc.column, tc.row); });

    game::executeAction({tc.column, tc.row});

    EXPECT_EQ(headless::forcedDrawsLeft(), 0u);
    EXPECT_EQ(testing_support::messages(), tc.messages);
    EXPECT_EQ(headless::sleeps(), tc.sleeps);
    EXPECT_EQ(players[4].gold, tc.goldAfter);
    EXPECT_EQ(gameState.autoAttack, tc.autoAttackAfter);
    expectBoardsEqual(expected);
    expectMessageLine(tc.line);
    // Function pointers are compared, so only cases whose change is not same check the redraw.
    if (tc.change != same) {
      // The changed cell is redrawn at once: a conquest before its result is held.
      const std::vector<std::uint32_t> shown = testing_support::markArea(tc.column, tc.row);
      view::drawCell(tc.column, tc.row);
      const std::vector<std::uint32_t> drawn = testing_support::markArea(tc.column, tc.row);
      EXPECT_TRUE(shown == drawn) << "the cell on the Screen is not the cell in the tables";
      // For an attack the marks at the 1250 ms hold already match the new cell, so the changed
      // cell was drawn before its result was held.
      if (!tc.sleeps.empty()) {
        EXPECT_TRUE(marksAtLastHold == drawn) << "redrawn after the hold";
      }
    }
    if (tc.goldAfter != tc.gold) {
      // The box shows the new gold, and for an attack before the roll is decided.
      const std::string box = "YOU  (" + std::to_string(tc.goldAfter) + "/1)";
      // The last time the yellow box with the new gold was drawn; -1 means it never was.
      std::int64_t shownAt = -1;
      for (const auto& t : headless::texts()) {
        if (t.text == box && t.colour == state::palette[view::colourYellow]) shownAt = t.timeUs;
      }
      ASSERT_GE(shownAt, 0) << box;
      // Two messages mark an attack; the box is timed from its announcement and must change
      // between 500 and 600 ms later.
      if (tc.messages.size() == 2) {
        // Paid after the announcement's 500 ms, before the 600 ms of flashes that precede the roll.
        const std::int64_t announcedAt = testing_support::messageTimeUs(tc.messages[0]);
        EXPECT_GE(shownAt - announcedAt, 500'000);
        EXPECT_LT(shownAt - announcedAt, 600'000);
      }
    }
    // Stops at the first failing case so its trace is not buried under failures of later ones.
    if (HasFailure()) return;
  }
}

TEST_F(ActionsTest, PositionsOffThePlayingAreaAreWaterAndEndTheRepeatedAttack) {
  // Attackable land wherever a clamped position would land instead.
  land(11, 2, 4);
  land(11, 3);
  land(3, 6, 4);
  land(3, 7);
  land(1, 2, 4);
  land(1, 3);
  land(2, 1, 4);
  land(3, 1);
  const struct {
    std::int64_t x, y;
  } positions[] = {{1072, 249}, {1099, 249}, {1166, 249}, {1167, 249}, {1200, 249}, {1279, 249},
                   {300, 677},  {300, 719},  {300, 2000}, {-200, 249}, {300, -300}};
  const std::vector<std::string> water = {"Army: Da ist doch nur Wasser - was soll das?!",
                                          "Navy: Da ist doch nur Wasser - was soll das?!",
                                          "Fortbau: Was soll das, hier ist Wasser \?\?!!",
                                          "Citybau: Venedig wurde schon gebaut, hier ist Wasser!!"};
  const state::Board before = board;
  // At each position all four actions answer with water: gold stays at 4, the army and navy end
  // the repeated attack, and exactly the four water messages are recorded.
  for (const auto& p : positions) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    headless::clearRecords();
    for (const auto action :
         {state::actionArmy, state::actionNavy, state::actionFort, state::actionCity}) {
      players[4].gold = 4;
      gameState.selectedAction = action;
      gameState.autoAttack = 1;
      game::executeAction(view::cellAt(p.x, p.y));
      EXPECT_EQ(players[4].gold, 4) << "action " << action;
      if (action == state::actionArmy || action == state::actionNavy) {
        EXPECT_EQ(gameState.autoAttack, 0) << "action " << action;
      }
    }
    EXPECT_EQ(testing_support::messages(), water);
  }
  // No action at any of these positions changed the board, including the land placed where a
  // clamped position would fall.
  expectBoardsEqual(before);
}

TEST_F(ActionsTest, CursorOutsideTheWindowAimsAtTheTopLeftCell) {
  land(1, 1);
  land(2, 1, 4);
  gameState.selectedAction = state::actionArmy;
  gameState.autoAttack = 1;
  headless::forceDraws({1, 30});
  // Position (-1,-1) maps to cell (1,1): the army takes the free land there next to YOU's (2,1)
  // and pays 1 of the 3 gold.
  game::executeAction(view::cellAt(-1, -1));
  EXPECT_EQ(board[1][1].owner, 4);
  EXPECT_EQ(players[4].gold, 2);
}

TEST_F(ActionsTest, RepeatedAttackRollsAndPaysUntilItEnds) {
  // Each case attacks PC-1's fort at (2,3), defence 110, with the army, and a failed pass costs 1
  // gold and 20 defence. Succeeding: 110 → 90 → 70, then the third pass conquers with the last
  // gold. Gold out: two failures spend 2 gold and leave 70, and the third pass is refused. Cursor
  // moved: one failure leaves 90 and 2 gold, then aiming at YOU's own (3,3) is refused.
  const struct {
    std::string name;
    std::int64_t gold;
    std::vector<std::int64_t> draws;
    std::vector<std::pair<std::int64_t, std::int64_t>> aims;  // cell under the cursor per pass
    std::int64_t passes, goldAfter, ownerAfter, defenceAfter;
    std::string lastMessage;
  } cases[] = {
      {"until it succeeds",
       3,
       {30, 1, 1, 30, 30, 1},
       {{2, 3}, {2, 3}, {2, 3}},
       3,
       0,
       4,
       70,
       "Army: ANGRIFF - erfolgreich !!!"},
      {"until the gold runs out",
       2,
       {1, 30, 1, 30},
       {{2, 3}, {2, 3}, {2, 3}},
       3,
       0,
       1,
       70,
       "Army: KEIN Gold!!"},
      {"until the cursor leaves the target",
       3,
       {30, 1},
       {{2, 3}, {3, 3}},
       2,
       2,
       1,
       90,
       "Army: Willst Du Dich selber angreifen?"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    SetUp();
    players[4].gold = tc.gold;
    gameState.selectedAction = state::actionArmy;
    gameState.autoAttack = 1;
    headless::forceDraws(tc.draws);
    std::int64_t passes = 0;
    // Stands in for the repeated attack: executeAction is called again while the flag stays 1, at
    // most once per listed aim.
    while (gameState.autoAttack == 1 && passes < static_cast<std::int64_t>(tc.aims.size())) {
      game::executeAction({tc.aims[passes].first, tc.aims[passes].second});
      ++passes;
    }
    EXPECT_EQ(passes, tc.passes);
    EXPECT_EQ(gameState.autoAttack, 0);
    EXPECT_EQ(headless::forcedDrawsLeft(), 0u);
    EXPECT_EQ(players[4].gold, tc.goldAfter);
    EXPECT_EQ(board[2][3].owner, tc.ownerAfter);
    EXPECT_EQ(board[2][3].defence, tc.defenceAfter);
    EXPECT_EQ(testing_support::lastMessage(), tc.lastMessage);
  }
}

TEST_F(ActionsTest, ConquestOfTheLastForeignCellWinsTheGame) {
  // Adding 10 to a turn slot takes a player out of the game, as the accounting tests expect of
  // elimination; PC-2 is brought back below and its only cell left is (4,3).
  for (std::int64_t player = 1; player <= 3; ++player) players[player].turnSlot += 10;
  land(10, 7);
  land(11, 7);
  land(9, 4);
  land(6, 6);
  land(2, 3);
  land(3, 2);
  land(4, 3, 2);
  players[2].turnSlot -= 10;
  gameState.selectedAction = state::actionArmy;
  headless::forceDraws({30, 1});
  game::executeAction({4, 3});
  EXPECT_EQ(testing_support::messages(),
            (std::vector<std::string>{"Army: ANGRIFF !!!", "Army: ANGRIFF - erfolgreich !!!",
                                      "PC-2 wurde ausgeloescht"}));
  EXPECT_EQ(headless::sleeps(),
            (std::vector<std::int64_t>{500, 100, 100, 100, 100, 100, 100, 1250, 1250}));
  // Result 7 is the code the whole-game test pairs with "Sieger ist YOU".
  EXPECT_EQ(gameState.result, 7);
  expectMessageLine(Line::cleared);
}

TEST_F(ActionsTest, ConquestHoldsItsResultBeforeTheEliminationsAndClearsAfterThem) {
  // (4,3) becomes PC-2's last cell once (3,2) and (11,7) are freed, while PC-1 and PC-3 keep land,
  // so the conquest eliminates PC-2 but decides nothing.
  land(4, 3, 2);
  land(3, 2);
  land(11, 7);
  gameState.selectedAction = state::actionArmy;
  headless::forceDraws({30, 1});
  std::vector<std::string> shownAtHolds;
  headless::setSleepHook([&](std::int64_t ms) {
    if (ms == 1250) shownAtHolds.push_back(testing_support::lastMessage());
  });

  game::executeAction({4, 3});

  EXPECT_EQ(shownAtHolds, (std::vector<std::string>{"Army: ANGRIFF - erfolgreich !!!",
                                                    "PC-2 wurde ausgeloescht"}));
  // What the message line went through, "" standing for a clearing.
  std::vector<std::string> line;
  // Message texts are the yellow ones at y 690 and footer titles at x 14 are clearings; the
  // expected order shows both held messages before the two clearings.
  for (const auto& t : headless::texts()) {
    if (t.text == "TERRANOX" && t.x == 14) {
      line.emplace_back();
    } else if (t.y == 690 && t.colour == state::palette[view::colourYellow]) {
      line.push_back(t.text);
    }
  }
  EXPECT_EQ(line, (std::vector<std::string>{"Army: ANGRIFF !!!", "Army: ANGRIFF - erfolgreich !!!",
                                            "PC-2 wurde ausgeloescht", "", ""}));
  EXPECT_EQ(gameState.result, 0);
}

}  // namespace
