// The game tables: all state of a running game, process-wide, every entry a signed 64-bit integer.
//
// Index 0 of every table carries no data: columns, rows, player ids, slots and
// list positions start at 1. The Board has a margin of water around the
// 11 x 7 playing area, so a neighbour of a playing cell is always inside it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace state {

constexpr std::int64_t boardColumns = 13;  // 0..12; playing area 1..11
constexpr std::int64_t boardRows = 9;      // 0..8; playing area 1..7
constexpr std::int64_t playColumns = 11;
constexpr std::int64_t playRows = 7;
// Land terrain is the image slot of the cell's tile; terrain below firstLandTerrain is water.
constexpr std::int64_t firstLandTerrain = 11;
constexpr std::int64_t lastLandTerrain = 22;

// PlayerId: 1..3 the computer players "PC-1".."PC-3", 4 the human "YOU".
constexpr std::int64_t playerCount = 4;
constexpr std::int64_t human = 4;

// The players' names as every text shows them, by PlayerId: padded to four characters, so that
// "YOU " lines up with "PC-1".
constexpr std::array<std::string_view, playerCount + 1> playerNames{"", "PC-1", "PC-2", "PC-3",
                                                                    "YOU "};

// A player's colour: its entry in the Palette.
constexpr std::int64_t playerColourIndex(std::int64_t player) { return 24 + player; }

// TurnOrder slots 1..playerCount hold the players; the round accounting has the slot after them.
constexpr std::int64_t accountingSlot = playerCount + 1;

// How long a message of the game stays on view before play goes on, in ms: the human's refusals
// and results, and, as GameState.pcDelay, which newGame sets from it, the computer players' moves
// and the accounting's messages.
constexpr std::int64_t messageHoldMs = 1250;

// ActionCode of GameState.selectedAction.
constexpr std::int64_t actionNone = 0;
constexpr std::int64_t actionCity = 2;
constexpr std::int64_t actionNavy = 3;
constexpr std::int64_t actionFort = 4;
constexpr std::int64_t actionArmy = 5;

// GameResult of GameState.result.
constexpr std::int64_t resultRunning = 0;
constexpr std::int64_t winResult(std::int64_t player) { return 3 + player; }
constexpr std::int64_t resultNoWinner = 8;  // the last land of every player rebelled at once
constexpr std::int64_t resultAborted = 9;

// MoveKind of the computer player: the number of the cell's score field.
constexpr std::int64_t moveNone = 0;
constexpr std::int64_t moveNavy = 11;
constexpr std::int64_t moveArmy = 12;
constexpr std::int64_t moveFort = 13;
constexpr std::int64_t moveCity = 14;

constexpr std::int64_t eliminatedMark = 10;  // added to turnSlot when a player drops out
constexpr std::int64_t cityLimit = 10;

// Values of cell fields that several rules give: the income of plain land and of a gold mine; the
// defence of new land, and of home cells and gold mines nobody holds.
constexpr std::int64_t plainIncome = 1;
constexpr std::int64_t goldMineIncome = 4;
constexpr std::int64_t newLandDefence = 60;
constexpr std::int64_t strongDefence = 100;

// One square province, fields in the order of their numbers 1..14.
struct Cell {
  std::int64_t terrain;      // 0 water; 11..22 land, the image slot of its tile
  std::int64_t owner;        // 0 nobody; 1..4 the owning PlayerId
  std::int64_t roundsOwned;  // accountings the owner has held it through; income needs > 0
  std::int64_t income;       // gold per round: 1 plain, +1 with a city, 4 a gold mine
  std::int64_t goldMine;     // 1 a gold mine (for the rest of the game), else 0
  std::int64_t fort;         // 1 a fort stands, else 0
  std::int64_t city;         // 1 a city stands, else 0
  std::int64_t defence;      // strength against attack: 60 unowned, 100 mine, 90..130 owned
  std::int64_t navyScore;    // computer player's scratch scores (moves 11..14), last scored player
  std::int64_t armyScore;
  std::int64_t fortScore;
  std::int64_t cityScore;
};

// One kind of action, named by an ActionCode for the human and by a MoveKind for the computer.
struct ActionKind {
  std::int64_t action;        // ActionCode
  std::int64_t move;          // MoveKind
  std::int64_t cost;          // gold, the same for every player
  bool attack;                // an attack on a cell, else a building on an own cell
  std::int64_t Cell::*score;  // the computer player's score field for it
  std::string_view name;      // the button's label, followed there by the cost
  std::string_view moveText;  // a computer move's message, between the player and the cell
};

// In ActionCode order, which is the order of the buttons.
constexpr std::array<ActionKind, 4> actionKinds{{
    {actionCity, moveCity, 2, false, &Cell::cityScore, "City", " City gebaut auf "},
    {actionNavy, moveNavy, 4, true, &Cell::navyScore, "Navy", " Navy-ANGRIFF auf "},
    {actionFort, moveFort, 3, false, &Cell::fortScore, "Fort", " Fort gebaut auf "},
    {actionArmy, moveArmy, 1, true, &Cell::armyScore, "Army", " Army-ANGRIFF auf "},
}};

// The kind of an ActionCode 2..5.
constexpr const ActionKind& actionKind(std::int64_t action) {
  return actionKinds[static_cast<std::size_t>(action - actionCity)];
}

// The kind of a MoveKind 11..14.
constexpr const ActionKind& moveKind(std::int64_t move) {
  for (const ActionKind& kind : actionKinds) {
    if (kind.move == move) return kind;
  }
  return actionKind(actionCity);
}

// The score field of a cell for a MoveKind 11..14.
inline std::int64_t& moveScore(Cell& cell, std::int64_t move) { return cell.*moveKind(move).score; }

using Board = std::array<std::array<Cell, boardRows>, boardColumns>;  // board[column][row]

// The address of a cell of the Board.
struct CellPosition {
  std::int64_t column;
  std::int64_t row;
};

struct PlayerRecord {
  std::int64_t turnSlot;     // 1..4 TurnOrder slot and side-panel row; +10 once eliminated
  std::int64_t colourIndex;  // playerColourIndex(PlayerId): the Palette entry of its colour
  std::int64_t gold;         // treasury: 3 at start, at most 40 after an accounting, never < 0
  std::int64_t roundIncome;  // summed income after the last accounting, at most 30
};
using PlayerTable = std::array<PlayerRecord, playerCount + 1>;  // indexed by PlayerId

struct GameState {
  std::int64_t result;  // GameResult: 0 running, 4..7 won by PlayerId 1..4, 8 no winner, 9 aborted
  std::int64_t currentSlot;     // 1..5: the TurnOrder slot whose turn it is
  std::int64_t selectedAction;  // the human's ActionCode: 0, 2, 3, 4 or 5
  std::int64_t turnNumber;      // round being played: 0 during set-up, then 1, 2, ...
  std::int64_t blinkA;          // 1 during the red half of a flash, else 0
  std::int64_t blinkB;          // 1 during the grey half of a flash, else 0
  std::int64_t autoAttack;      // 1 while the right-click repeated attack runs, else 0
  std::int64_t pcDelay;         // hold in ms after computer moves and accounting messages
};

// Slots 1..4 PlayerIds, the accounting slot holds its own number.
using TurnOrder = std::array<std::int64_t, accountingSlot + 1>;

struct Candidate {
  std::int64_t key;     // score x 1000 + entry number; 0 for an empty or removed entry
  std::int64_t kind;    // MoveKind; 0 for an empty or removed entry
  std::int64_t column;  // 1..11
  std::int64_t row;     // 1..7
};
using CandidateList = std::array<Candidate, 121>;  // entries 1..120

// Colours as 0xBBGGRR (red in the low byte); entries 25..28 are the players'.
using Palette = std::array<std::int64_t, 41>;

extern GameState gameState;
extern Palette palette;
extern Board board;
extern PlayerTable players;
extern TurnOrder turnOrder;
extern CandidateList candidates;

// Visits every cell of the playing area, column by column and each column row by row: the
// random draws made on the way depend on this order.
template <typename Visit>
void forEachPlayingCell(Visit visit) {
  for (std::int64_t column = 1; column <= playColumns; ++column) {
    for (std::int64_t row = 1; row <= playRows; ++row) visit(column, row);
  }
}

// Zero-fills all six tables, in the order they are created at start-up.
void resetTables();

// True when the cell at (column, row) of the Board is water.
bool isWater(std::int64_t column, std::int64_t row);

}  // namespace state
