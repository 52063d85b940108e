// The game tables and their reset.
#include "state/tables.h"

namespace state {

GameState gameState;
Palette palette;
Board board;
PlayerTable players;
TurnOrder turnOrder;
CandidateList candidates;

void resetTables() {
  // Each value-initialised table sets every integer to 0, so every cell's terrain becomes 0 and
  // reads as water.
  gameState = GameState{};
  palette = Palette{};
  board = Board{};
  players = PlayerTable{};
  turnOrder = TurnOrder{};
  candidates = CandidateList{};
}

bool isWater(std::int64_t column, std::int64_t row) {
  // Any terrain below 11 counts as water, including 0 in the margin; column must be 0..12 and row
  // 0..8, since nothing checks them.
  return board[column][row].terrain < firstLandTerrain;
}

}  // namespace state
