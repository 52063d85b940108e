// The combat roll, the conquest of a cell, elimination of players and the city count.
#include "game/combat.h"

#include <array>
#include <string>
#include <string_view>

#include "game/random.h"
#include "input/events.h"
#include "platform/platform.h"
#include "state/tables.h"
#include "view/board.h"
#include "view/panel.h"

namespace game {

using namespace state;

namespace {

// The attack is 73..102, and the defence is the stored defence plus 1..30 minus 20, plus 20 with a
// fort.
constexpr std::int64_t attackBase = 72;
constexpr std::int64_t rollSides = 30;
constexpr std::int64_t defenceOffset = 20;
constexpr std::int64_t fortBonus = 20;
constexpr std::int64_t defenceLostOnFailure = 20;

// What follows a computer player's name when it drops out; the human's end has a text of its own.
constexpr std::array<std::string_view, human> eliminationEndings = {
    "", " ist erledigt", " wurde ausgeloescht", " hat's erwischt"};

// Computer players take their ending from the table by their own number; the human gets a fixed
// text.
std::string eliminationText(std::int64_t player) {
  if (player == human) return "GAME OVER !!!! <Taste>";
  return std::string(playerNames[player]) + std::string(eliminationEndings[player]);
}

void announceElimination(std::int64_t player) {
  view::showMessage(eliminationText(player));
  if (player == human) {
    // Only the human's elimination waits for a key; a computer's is shown for messageHoldMs.
    input::waitForNewKey();
  } else {
    platform::sleepMs(messageHoldMs);
  }
  players[player].turnSlot += eliminatedMark;
  view::drawPlayerBox(player, view::playerEliminated);
  view::clearMessageLine();
}

}  // namespace

// Returns 1 when the attack roll beats the defence roll. For example, with a stored defence of
// 100, no fort, an attack roll of 23 (95) and a defence roll of 10 (90), the attack succeeds. A
// failure lowers the stored defence by 20, so each later attack on the cell gets easier.
std::int64_t resolveAttack(std::int64_t column, std::int64_t row, std::int64_t attacker) {
  view::blinkCell(column, row, attacker == human ? view::Flash::own : view::Flash::atTempo);
  Cell& cell = board[column][row];
  const std::int64_t attack = randomRange(1, rollSides) + attackBase;
  std::int64_t defence = cell.defence + randomRange(1, rollSides) - defenceOffset;
  if (cell.fort > 0) defence += fortBonus;
  if (attack - defence > 0) return 1;
  // No floor is needed: a roll can fail only from 63 (43 with a fort) upward.
  cell.defence -= defenceLostOnFailure;
  return 0;
}

void conquer(std::int64_t column, std::int64_t row, std::int64_t attacker) {
  Cell& cell = board[column][row];
  cell.owner = attacker;
  // With roundsOwned at 0, the accounting pays the new owner no gold from this cell in the next
  // round. Income, gold mine and defence stay as they were.
  cell.roundsOwned = 0;
  cell.fort = 0;
  cell.city = 0;
}

void checkEliminations() {
  std::array<std::int64_t, playerCount + 1> cells{};
  forEachPlayingCell([&cells](std::int64_t column, std::int64_t row) {
    const std::int64_t owner = board[column][row].owner;
    if (owner >= 1 && owner <= playerCount) ++cells[owner];
  });
  // Players are announced from the highest number down. A player whose turnSlot already carries
  // eliminatedMark is not announced again.
  for (std::int64_t player = playerCount; player >= 1; --player) {
    if (cells[player] == 0 && players[player].turnSlot < eliminatedMark) {
      announceElimination(player);
    }
  }
  std::int64_t withoutLand = 0;
  std::int64_t survivor = 0;
  for (std::int64_t player = 1; player <= playerCount; ++player) {
    if (cells[player] == 0) {
      ++withoutLand;
    } else {
      survivor = player;
    }
  }
  // The game is won only when exactly one player still holds land, and survivor is that player. If
  // no player holds land, no result is set here.
  if (withoutLand == playerCount - 1) gameState.result = winResult(survivor);
}

std::int64_t countCities(std::int64_t player) {
  std::int64_t count = 0;
  forEachPlayingCell([player, &count](std::int64_t column, std::int64_t row) {
    const Cell& cell = board[column][row];
    if (cell.owner == player && cell.city > 0) ++count;
  });
  return count;
}

}  // namespace game
