// The computer players: scoring every move, choosing the best, carrying it out.
#include "game/computer.h"

#include <array>
#include <string>

#include "game/combat.h"
#include "game/random.h"
#include "platform/platform.h"
#include "state/tables.h"
#include "view/board.h"
#include "view/panel.h"

namespace game {

using namespace state;
namespace {

// Computes the computer player's move and carries it out, one move per call. scoreMoves writes a
// score for each move kind into every land cell of the board, listCandidates packs the positive
// scores into the candidates table, and dropUnaffordable removes those the player's gold cannot
// pay. chooseMove sorts the candidates' keys and returns the entry of the highest one, or 0 when
// none is left. computerMove then attacks or builds and advances gameState.currentSlot only when
// the turn is over, so a player with gold left keeps the current slot.
constexpr std::int64_t candidateCount = 120;
// Keys are score x 1000 + entry number, so the entry number must stay below this.
constexpr std::int64_t keyBase = 1000;
constexpr std::int64_t eliminatedHoldMs = 250;

// Which of a cell's four orthogonal neighbours are water, owned by another player, or owned by the
// player looking.
struct Surroundings {
  bool water = false;
  bool foreign = false;
  bool own = false;
};

// Indexes column ±1 and row ±1, so the cell needs a neighbour in the board array on each side.
Surroundings lookAround(std::int64_t column, std::int64_t row, std::int64_t me) {
  constexpr std::array<std::array<std::int64_t, 2>, 4> steps{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
  Surroundings found;
  for (const auto& step : steps) {
    const Cell& next = board[column + step[0]][row + step[1]];
    if (next.terrain < firstLandTerrain) found.water = true;
    // Owner 0 is unowned land, which counts as neither foreign nor own.
    if (next.owner > 0 && next.owner != me) found.foreign = true;
    if (next.owner == me) found.own = true;
  }
  return found;
}

// Bonuses and penalties only change a move that is already possible: a score of 0 stays 0 and
// never becomes a candidate.
void adjustIfPositive(std::int64_t& score, std::int64_t by) {
  if (score > 0) score += by;
}

void scoreCell(std::int64_t column, std::int64_t row, std::int64_t me, bool cityLimitReached) {
  Cell& cell = board[column][row];
  cell.navyScore = 0;
  cell.armyScore = 0;
  cell.fortScore = 0;
  cell.cityScore = 0;
  const Surroundings around = lookAround(column, row, me);
  // A navy move targets a coastal cell that no own cell borders; an army move needs an own
  // neighbour.
  const bool coastOutOfReach = around.water && !around.own;

  if (cell.owner == 0) {
    cell.navyScore = coastOutOfReach ? 50 : 0;
    cell.armyScore = around.own ? 80 : 0;
    if (cell.goldMine == 1) {
      adjustIfPositive(cell.navyScore, 5);
      adjustIfPositive(cell.armyScore, 5);
    }
  } else if (cell.owner != me) {
    cell.navyScore = coastOutOfReach ? 30 : 0;
    cell.armyScore = around.own ? 45 : 0;
    // Example: an enemy city with a fort next to an own cell scores 45 - 10 + 5 = 40 for the army.
    if (cell.fort > 0) {
      adjustIfPositive(cell.navyScore, -10);
      adjustIfPositive(cell.armyScore, -10);
    }
    if (cell.city > 0) {
      adjustIfPositive(cell.navyScore, 5);
      adjustIfPositive(cell.armyScore, 5);
    }
  } else {
    // A cell bordering a foreign one favours a fort (55) over a city (25); an inner cell favours
    // the city (40 over 30).
    cell.fortScore = around.foreign ? 55 : 30;
    cell.cityScore = around.foreign ? 25 : 40;
    if (cell.fort > 0) cell.fortScore = 0;
    // No city on a cell that has one, on a gold mine, or once the player holds cityLimit cities.
    if (cell.city > 0 || cell.goldMine == 1 || cityLimitReached) cell.cityScore = 0;
  }

  for (std::int64_t kind = moveNavy; kind <= moveCity; ++kind) {
    std::int64_t& score = moveScore(cell, kind);
    // Jitter of -9 to +9 on possible moves only. The lowest possible base score is 20 (an enemy
    // coast with a fort), which stays at least 11, so jitter never removes a move.
    if (score > 0) score += randomRange(0, 18) - 9;
  }
}

void listCandidates() {
  for (std::int64_t entry = 1; entry <= candidateCount; ++entry) candidates[entry] = Candidate{};
  std::int64_t next = 1;
  forEachPlayingCell([&next](std::int64_t column, std::int64_t row) {
    if (isWater(column, row)) return;
    for (std::int64_t kind = moveNavy; kind <= moveCity; ++kind) {
      const std::int64_t score = moveScore(board[column][row], kind);
      // A generated board has at most 48 land cells and so at most 96
      // candidates; a fuller board must still not write past the list.
      if (score <= 0 || next > candidateCount) continue;
      // Score 71 at entry 3 gives key 71003. Equal scores sort by the larger entry number, and the
      // entry is recovered as key % keyBase.
      candidates[next] = Candidate{score * keyBase + next, kind, column, row};
      ++next;
    }
  });
}

void dropUnaffordable(std::int64_t gold) {
  for (std::int64_t entry = 1; entry <= candidateCount; ++entry) {
    Candidate& candidate = candidates[entry];
    // Empty entries have kind 0 and are skipped. A dropped entry gets key 0, so it sorts last.
    if (candidate.kind > 0 && gold < moveKind(candidate.kind).cost) {
      candidate.key = 0;
      candidate.kind = moveNone;
    }
  }
}

std::string moveText(std::int64_t me, const Candidate& move) {
  return std::string(playerNames[me]) + std::string(moveKind(move.kind).moveText) +
         std::to_string(move.column) + "," + std::to_string(move.row);
}

void attack(std::int64_t me, const Candidate& move) {
  const std::string text = moveText(me, move);
  // Gold is paid before the roll, so a failed attack still costs.
  players[me].gold -= moveKind(move.kind).cost;
  view::showMessage(text);
  if (resolveAttack(move.column, move.row, me) == 0) {
    view::showMessage(text + " - fehlgeschlagen !!!");
    return;
  }
  conquer(move.column, move.row, me);
  view::drawCell(move.column, move.row);
  view::showMessage(text + " - erfolgreich !!!");
  // Checked only after a success, since only a conquest can leave a player without cells.
  checkEliminations();
}

void build(std::int64_t me, const Candidate& move) {
  Cell& cell = board[move.column][move.row];
  if (move.kind == moveFort) {
    cell.fort = 1;
  } else {
    cell.city = 1;
    cell.income += 1;
  }
  players[me].gold -= moveKind(move.kind).cost;
  view::drawCell(move.column, move.row);
  view::showMessage(moveText(me, move));
}

}  // namespace

void scoreMoves(std::int64_t player) {
  // Counted once before scoring, so every cell sees the same limit flag.
  const bool cityLimitReached = countCities(player) >= cityLimit;
  forEachPlayingCell([player, cityLimitReached](std::int64_t column, std::int64_t row) {
    if (!isWater(column, row)) scoreCell(column, row, player, cityLimitReached);
  });
  listCandidates();
  // Applies the player's current gold, which build and attack lower between calls.
  dropUnaffordable(players[player].gold);
}

std::int64_t chooseMove() {
  // Sorts a copy so the candidates keep their entry positions; index 0 stays unused.
  std::array<std::int64_t, candidateCount + 1> keys{};
  for (std::int64_t entry = 1; entry <= candidateCount; ++entry)
    keys[entry] = candidates[entry].key;
  sortDescending(keys, 1, candidateCount);
  // With every key 0 this yields 0, which computerMove reads as no move.
  return keys[1] % keyBase;
}

void computerMove(std::int64_t player) {
  // A slot above eliminatedMark marks an eliminated player, which is shown and skipped without
  // scoring.
  if (players[player].turnSlot > eliminatedMark) {
    view::drawPlayerBox(player, view::playerEliminated);
    platform::sleepMs(eliminatedHoldMs);
    gameState.currentSlot += 1;
    return;
  }
  view::drawPlayerBox(player, view::playerActive);
  scoreMoves(player);
  const std::int64_t entry = chooseMove();

  bool turnOver = false;
  if (entry == 0) {
    view::showMessage(std::string(playerNames[player]) + " Aussetzen !!");
    turnOver = true;
  } else {
    const Candidate move = candidates[entry];
    if (moveKind(move.kind).attack) {
      attack(player, move);
    } else {
      build(player, move);
    }
  }

  view::drawPlayerBox(player, view::playerActive);
  platform::sleepAtTempo(gameState.pcDelay);
  view::clearMessageLine();
  // The turn ends on a pass or when gold falls below 1; otherwise currentSlot stays on this
  // player.
  if (players[player].gold < 1) turnOver = true;
  if (turnOver) {
    view::drawPlayerBox(player, view::playerWaiting);
    gameState.currentSlot += 1;
  }
}

}  // namespace game
