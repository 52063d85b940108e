// What was drawn step by step equals a fresh drawing from the tables: no change went undrawn.
#include "support/redraw.h"

#include <gtest/gtest.h>

#include "flow/game_loop.h"
#include "state/tables.h"
#include "support/fixture.h"
#include "support/random_player.h"
#include "view/palette.h"

namespace {

struct StopHere {};

class RedrawTest : public testing_support::GameTest {};

TEST_F(RedrawTest, IncrementalScreenEqualsARedrawFromTheTables) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    headless::reset();
    headless::seed(seed);
    testing_support::RandomPlayer player(seed * 31);
    const std::int64_t stopRound = 2 + static_cast<std::int64_t>(seed % 4);
    bool inHumanTurn = false;
    headless::setIdleHook([&player, &inHumanTurn, stopRound] {
      const auto& play = state::gameState;
      // The human turn has begun once YOU's box was drawn active.
      const auto& last = headless::texts().back();
      if (state::turnOrder[play.currentSlot] != state::human) {
        inHumanTurn = false;
      } else if (last.text.rfind("YOU  (", 0) == 0 &&
                 last.colour == state::palette[view::colourYellow]) {
        inHumanTurn = true;
      }
      if (inHumanTurn && play.result == 0 && play.turnNumber >= stopRound) throw StopHere{};
      player.onIdle();
    });
    try {
      flow::runProgram();
    } catch (const StopHere&) {
      const auto incremental = headless::screenCopy();
      testing_support::redrawFromTables(true);
      EXPECT_EQ(testing_support::firstDifference(incremental, headless::screenCopy()), "");
      continue;
    }
    // The game ended before the stop round (an abort or an early win): nothing to compare.
  }
}

}  // namespace
