// Whole games in virtual time: the human ends every turn with Done (and in some seeds attacks
// first).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "flow/game_loop.h"
#include "input/events.h"
#include "state/tables.h"
#include "support/click_points.h"
#include "support/fixture.h"
#include "support/invariants.h"
#include "support/keys.h"

namespace {

// Filled in by the idle hook of one run: the result code and the turn number read when a "Sieger
// ist" message appears, the winner's turn slot at that moment, that message, and the first
// non-empty report of table violations.
struct Outcome {
  std::int64_t result = 0;
  std::int64_t rounds = 0;
  std::int64_t winnerSlot = 0;
  std::string endMessage;
  std::string violation;
};

// Plays one program of one game; the human attacks a random cell with an army
// before pressing Done when `attacks` is set.
Outcome playOneGame(std::uint64_t seed, bool attacks) {
  headless::reset();
  headless::seed(seed);
  std::mt19937_64 random(seed);
  Outcome outcome;
  headless::setIdleHook([&] {
    const auto& play = state::gameState;
    // Only the first non-empty violation report is kept, and the tables are checked only at waits
    // where slot 5 of the turn order holds 5.
    if (outcome.violation.empty() && state::turnOrder[5] == 5) {
      outcome.violation = testing_support::tableViolations();
    }
    const auto& texts = headless::texts();
    const std::string last = texts.empty() ? std::string() : texts.back().text;
    // Declining both prompts skips the help pages and, after the win, ends the program instead of
    // starting a second game.
    if (last == "Information gewuenscht ? <j>/<n>" || last == "Neustart ? <J>/<N>") {
      headless::pushKey(testing_support::keyN);
    } else if (last == "Jetzt geht's los <Taste druecken>" || last.rfind("Sieger ist", 0) == 0) {
      if (last.rfind("Sieger ist", 0) == 0) {
        outcome.result = play.result;
        outcome.endMessage = last;
        outcome.rounds = play.turnNumber;
        // The result code minus 3 is the winning player: result 7 reads players[4], whose end
        // message is the YOU one.
        outcome.winnerSlot = state::players[play.result - 3].turnSlot;
      }
      headless::pushKey(testing_support::keySpace);
    } else if (state::turnOrder[play.currentSlot] == state::human && play.result == 0) {
      // In attacking seeds a wait in the human turn first selects the army with A; after that two
      // waits in three click the middle of a random cell in columns 1..11 and rows 1..7, and the
      // rest press Done.
      if (attacks && play.selectedAction != state::actionArmy) {
        headless::pushKey(input::keyA);
      } else if (attacks && random() % 3 != 0) {
        const auto column = static_cast<std::int64_t>(random() % 11) + 1;
        const auto row = static_cast<std::int64_t>(random() % 7) + 1;
        headless::pushClick(testing_support::cellMiddleX(column),
                            testing_support::cellMiddleY(row));
      } else {
        headless::pushClick(testing_support::doneMiddle.x, testing_support::doneMiddle.y);
      }
    } else {
      // Every other wait, such as computer turns and held messages, is passed with space.
      headless::pushKey(testing_support::keySpace);
    }
  });
  EXPECT_EQ(flow::runProgram(), 0);
  return outcome;
}

class WholeGameTest : public testing_support::GameTest {};

TEST_F(WholeGameTest, GamesRunToAWinnerWithConsistentTables) {
  const char* text = std::getenv("TERRANOX_WHOLE_GAMES");
  const int count = text ? std::atoi(text) : 40;
  std::vector<std::int64_t> rounds;
  std::int64_t winsBySlot[5] = {};
  for (int seed = 1; seed <= count; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Even seeds attack, odd seeds only press Done.
    const Outcome outcome = playOneGame(static_cast<std::uint64_t>(seed), seed % 2 == 0);
    ASSERT_EQ(outcome.violation, "");
    ASSERT_GE(outcome.result, 4);
    ASSERT_LE(outcome.result, 7);
    const char* endMessages[] = {"Sieger ist PC-1 <Taste>", "Sieger ist PC-2 <Taste>",
                                 "Sieger ist PC-3 <Taste>", "Sieger ist YOU  <Taste>"};
    // Results 4..7 index the four end messages in order, so result 4 must name PC-1.
    EXPECT_EQ(outcome.endMessage, endMessages[outcome.result - 4]);
    // The winner was never eliminated.
    ASSERT_GE(outcome.winnerSlot, 1);
    ASSERT_LE(outcome.winnerSlot, 4);
    ASSERT_LT(outcome.rounds, 2000);
    rounds.push_back(outcome.rounds);
    ++winsBySlot[outcome.winnerSlot];
  }
  // Sorted so the median and the 95th percentile are read by index: with 40 games these are
  // entries 20 and 38.
  std::sort(rounds.begin(), rounds.end());
  std::printf(
      "whole games: %d, rounds median %lld, 95th percentile %lld, max %lld; wins by slot "
      "1..4: %lld %lld %lld %lld\n",
      count, static_cast<long long>(rounds[rounds.size() / 2]),
      static_cast<long long>(rounds[rounds.size() * 95 / 100]),
      static_cast<long long>(rounds.back()), static_cast<long long>(winsBySlot[1]),
      static_cast<long long>(winsBySlot[2]), static_cast<long long>(winsBySlot[3]),
      static_cast<long long>(winsBySlot[4]));
}

}  // namespace
