// The tempo of the computer players and the round accounting: which holds and flashes follow it.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "game/accounting.h"
#include "game/actions.h"
#include "game/computer.h"
#include "platform/headless/headless.h"
#include "state/tables.h"
#include "support/cell_setup.h"
#include "support/fixture.h"

namespace {

using state::players;
using testing_support::place;

constexpr std::int64_t pc2 = 2;

// The board of every case: one cell of each player, so that nobody is eliminated; PC-2
// with free land to take on its right and a fort that can collapse, YOU with free land below.
class TempoTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    state::gameState.pcDelay = 1250;
    for (std::int64_t player = 1; player <= 4; ++player) {
      state::turnOrder[player] = player;
      players[player] = state::PlayerRecord{player, state::playerColourIndex(player), 3, 1};
    }
    state::turnOrder[5] = 5;
    place({{.column = 2, .row = 2, .owner = state::human},
           {.column = 2, .row = 3},
           {.column = 4, .row = 3, .owner = pc2, .fort = 1},
           {.column = 5, .row = 3},
           {.column = 6, .row = 3},
           {.column = 5, .row = 2},
           {.column = 9, .row = 5, .owner = 3},
           {.column = 11, .row = 7, .owner = 1}});
  }
};

// Every hold and flash pause of the case, in ms, and the virtual time the whole case took.
struct Timed {
  std::vector<std::int64_t> holds;
  std::int64_t us = 0;
};

Timed measure(void (*play)()) {
  headless::clearRecords();
  const std::int64_t start = headless::nowUs();
  play();
  return {headless::sleeps(), headless::nowUs() - start};
}

// With the draws of a freshly seeded back end, PC-2 spends its 3 gold on three attacks.
void computerTurn() {
  state::gameState.currentSlot = pc2;
  do {
    game::computerMove(pc2);
  } while (state::gameState.currentSlot == pc2);
}

void accountingWithAFortCollapse() {
  state::gameState.currentSlot = state::accountingSlot;
  // Owned cells in visit order: YOU's quiet, PC-2's fort collapses, PC-3's and PC-1's quiet.
  headless::forceDraws({50, 10, 1, 3, 10, 50, 10, 50, 10});
  game::runAccounting();
}

void humanArmyConquest() {
  state::gameState.selectedAction = state::actionArmy;
  headless::forceDraws({30, 1});
  game::executeAction({2, 3});
}

// Steps the tempo up from 1x through the back end's keys, on the main keys and the keypad
// by turns, as a player would; the keys reach the game as nothing.
void chooseTempo(std::int64_t tempo) {
  for (std::int64_t step = 1; step < tempo; step *= 2) headless::pushKey(step == 2 ? 107 : 187);
  platform::Event event;
  EXPECT_FALSE(platform::pollEvent(event));
  EXPECT_EQ(headless::eventsLeft(), 0u);
}

std::int64_t sum(const std::vector<std::int64_t>& values) {
  return std::accumulate(values.begin(), values.end(), std::int64_t{0});
}

TEST_F(TempoTest, ComputerHoldsAndFlashesFollowTheTempoAndTheHumansStay) {
  struct Case {
    const char* name;
    void (*play)();
    bool atTempo;
    // At 1x: the holds and the virtual time the game took before it had a tempo.
    std::vector<std::int64_t> holds;
    std::int64_t us;
  };
  const std::vector<std::int64_t> flash(6, 100);
  const auto join = [](std::vector<std::vector<std::int64_t>> parts) {
    std::vector<std::int64_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const Case cases[] = {
      {"a computer turn of three attacks", computerTurn, true,
       join({flash, {1250}, flash, {1250}, flash, {1250}}), 6373536},
      {"an accounting with an event", accountingWithAFortCollapse, true,
       join({flash, {1250, 1250}}), 3472552},
      {"an attack of the human", humanArmyConquest, false, join({{500}, flash, {1250}}), 2565688},
  };
  for (const Case& c : cases) {
    for (const std::int64_t tempo : {1, 2, 4, 8}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(tempo) + "x");
      SetUp();
      chooseTempo(tempo);
      const Timed run = measure(c.play);
      std::vector<std::int64_t> expected = c.holds;
      if (c.atTempo) {
        for (std::int64_t& hold : expected) hold /= tempo;
      }
      EXPECT_EQ(run.holds, expected);
      if (tempo == 1 || !c.atTempo) {
        EXPECT_EQ(run.us, c.us);
      }
      // A pause of 25 ms still outlasts the pacing of presents (one frame at 50 per
      // second): every millisecond taken off a pause is taken off the whole.
      if (tempo == 4 && c.atTempo) {
        EXPECT_EQ(run.us, c.us - (sum(c.holds) - sum(expected)) * 1000);
      }
    }
  }
}

TEST_F(TempoTest, AChangeInTheMiddleOfAComputerTurnTakesEffectAtTheNextHold) {
  state::gameState.currentSlot = pc2;
  game::computerMove(pc2);
  ASSERT_EQ(state::gameState.currentSlot, pc2) << "the turn goes on after its first move";
  EXPECT_EQ(headless::sleeps().back(), 1250);
  chooseTempo(2);
  headless::clearRecords();
  while (state::gameState.currentSlot == pc2) game::computerMove(pc2);
  // The two attacks left, each with its flash and its hold.
  const std::vector<std::int64_t> halved = {50, 50, 50, 50, 50, 50, 625,
                                            50, 50, 50, 50, 50, 50, 625};
  EXPECT_EQ(headless::sleeps(), halved);
}

}  // namespace
