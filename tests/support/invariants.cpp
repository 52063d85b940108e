// The invariants of the game tables.
#include "support/invariants.h"

#include <sstream>

#include "state/tables.h"

namespace testing_support {

namespace {

// The outermost ring of the board: the first and last column and row.
bool isMargin(std::int64_t c, std::int64_t r) {
  return c == 0 || c == state::boardColumns - 1 || r == 0 || r == state::boardRows - 1;
}

}  // namespace

// Every violation is appended with "; " after it, so an empty result means all checks hold and a
// non-empty one can name several at once.
std::string tableViolations() {
  std::ostringstream out;
  auto fail = [&out](const std::string& what) { out << what << "; "; };
  const auto& play = state::gameState;

  // Set by any owned cell; the no-winner check at the end uses it.
  bool landOwned = false;
  for (std::int64_t c = 0; c < state::boardColumns; ++c) {
    for (std::int64_t r = 0; r < state::boardRows; ++r) {
      const state::Cell& cell = state::board[c][r];
      const std::string at = " at " + std::to_string(c) + "," + std::to_string(r);
      const bool water = cell.terrain == 0;
      // Terrain 0 is water; any land cell must lie in 11..22.
      if (!water && (cell.terrain < 11 || cell.terrain > 22)) fail("bad terrain" + at);
      if (isMargin(c, r) && !water) fail("land in the margin" + at);
      if (water && (cell.owner || cell.fort || cell.city || cell.goldMine || cell.roundsOwned)) {
        fail("owned or built-on water" + at);
      }
      if (cell.owner < 0 || cell.owner > 4) fail("bad owner" + at);
      landOwned = landOwned || cell.owner != 0;
      if (cell.owner == 0 && cell.roundsOwned != 0) fail("unowned cell with roundsOwned" + at);
      if (cell.goldMine && cell.city) fail("city on a gold mine" + at);
      if (cell.fort < 0 || cell.fort > 1 || cell.city < 0 || cell.city > 1) fail("flags" + at);
    }
  }

  // Indexed by player number 1..playerCount; entry 0 is never used.
  bool seen[state::playerCount + 1] = {};
  for (std::int64_t slot = 1; slot <= state::playerCount; ++slot) {
    const std::int64_t p = state::turnOrder[slot];
    // The range test comes first, so seen is read only with a valid index; the loop stops at the
    // first bad slot, giving one message.
    if (p < 1 || p > state::playerCount || seen[p]) {
      fail("turn order is no permutation");
      break;
    }
    seen[p] = true;
    const std::int64_t turnSlot = state::players[p].turnSlot;
    // A player's slot may carry eliminatedMark added, e.g. slot 2 accepts 2 or 2 + eliminatedMark.
    if (turnSlot != slot && turnSlot != slot + state::eliminatedMark) {
      fail("turnSlot of player " + std::to_string(p) + " does not match its slot");
    }
  }
  // The accounting slot holds its own number in the turn order, beside the player slots.
  if (state::turnOrder[state::accountingSlot] != state::accountingSlot) {
    fail("the accounting slot does not hold itself");
  }

  for (std::int64_t p = 1; p <= state::playerCount; ++p) {
    const state::PlayerRecord& player = state::players[p];
    if (player.gold < 0 || player.gold > 40) fail("gold " + std::to_string(player.gold));
    if (player.roundIncome < 0 || player.roundIncome > 30) fail("roundIncome out of range");
    if (player.colourIndex != state::playerColourIndex(p)) fail("colourIndex");
  }

  const std::int64_t a = play.selectedAction;
  // Zero means no action selected; any other value must lie in 2..5.
  if (a != 0 && (a < 2 || a > 5)) fail("selectedAction " + std::to_string(a));
  if (play.currentSlot < 1 || play.currentSlot > 5) fail("currentSlot");
  if (play.autoAttack != 0 && play.autoAttack != 1) fail("autoAttack");
  if (play.blinkA || play.blinkB) fail("blink flag left set");
  const std::int64_t result = play.result;
  // Zero or 4..9.
  if (result != 0 && (result < 4 || result > 9)) fail("result");
  // A game ending with no winner must leave no cell owned.
  if (result == state::resultNoWinner && landOwned) fail("no winner while land is owned");
  return out.str();
}

}  // namespace testing_support
