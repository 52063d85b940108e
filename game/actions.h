// The human player's actions on the board cell the human turn sampled under the cursor.
#pragma once

#include "state/tables.h"

namespace game {

// Tests the gold for the selected action and carries it out on the cell.
void executeAction(state::CellPosition at);
void armyAttack(state::CellPosition at);
void navyAttack(state::CellPosition at);
void buildFort(state::CellPosition at);
void buildCity(state::CellPosition at);

}  // namespace game
