// The human player's actions: army and navy attacks, forts and cities on the cell given.
#include "game/actions.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "game/combat.h"
#include "platform/platform.h"
#include "state/tables.h"
#include "view/board.h"
#include "view/panel.h"

namespace game {

using namespace state;

namespace {

constexpr std::int64_t announceHoldMs = 500;

void holdMessage(std::string_view text) {
  view::showMessage(text);
  platform::sleepMs(messageHoldMs);
  view::clearMessageLine();
}

bool onBoard(CellPosition at) {
  return at.column >= 0 && at.column < boardColumns && at.row >= 0 && at.row < boardRows;
}

// The repeated attack follows the cursor over the side panel, past the Board's
// last column; such a position reads as water, which refuses and ends it.
Cell cellOrWater(CellPosition at) { return onBoard(at) ? board[at.column][at.row] : Cell{}; }

template <typename Test>
bool anyNeighbour(CellPosition at, Test test) {
  const CellPosition around[] = {{at.column, at.row - 1},
                                 {at.column, at.row + 1},
                                 {at.column - 1, at.row},
                                 {at.column + 1, at.row}};
  return std::ranges::any_of(around,
                             [&test](const CellPosition& next) { return test(cellOrWater(next)); });
}

bool hasOwnNeighbour(CellPosition at) {
  return anyNeighbour(at, [](const Cell& cell) { return cell.owner == human; });
}

bool hasCoast(CellPosition at) {
  return anyNeighbour(at, [](const Cell& cell) { return cell.terrain < firstLandTerrain; });
}

struct AttackKind {
  std::int64_t action;
  bool (*reachable)(CellPosition);
  std::string_view ownCell;
  std::string_view water;
  std::string_view unreachable;
  std::string_view announce;
  std::string_view failed;
  std::string_view succeeded;
};

constexpr AttackKind army{actionArmy,
                          hasOwnNeighbour,
                          "Army: Willst Du Dich selber angreifen?",
                          "Army: Da ist doch nur Wasser - was soll das?!",
                          "Army: Einsatz nur von Nachbarfeld",
                          "Army: ANGRIFF !!!",
                          "Army: ANGRIFF - fehlgeschlagen !!!",
                          "Army: ANGRIFF - erfolgreich !!!"};

constexpr AttackKind navy{actionNavy,
                          hasCoast,
                          "Navy: Willst Du Dich selber angreifen?",
                          "Navy: Da ist doch nur Wasser - was soll das?!",
                          "Navy: Keine Kueste zum Anlanden vorhanden !!",
                          "Navy: ANGRIFF !!!",
                          "Navy: ANGRIFF - fehlgeschlagen !!!",
                          "Navy: ANGRIFF - erfolgreich !!!"};

std::string_view attackRefusal(const AttackKind& kind, CellPosition at) {
  const Cell target = cellOrWater(at);
  if (target.owner == human) return kind.ownCell;
  if (target.terrain < firstLandTerrain) return kind.water;
  if (!kind.reachable(at)) return kind.unreachable;
  return {};
}

// A failed attack leaves the repeated attack running, so it rolls again on the next pass.
void attack(const AttackKind& kind, CellPosition at) {
  const std::string_view refusal = attackRefusal(kind, at);
  if (!refusal.empty()) {
    holdMessage(refusal);
    gameState.autoAttack = 0;
    return;
  }
  view::showMessage(kind.announce);
  platform::sleepMs(announceHoldMs);
  players[human].gold -= actionKind(kind.action).cost;
  view::drawPlayerBox(human, view::playerActive);
  if (resolveAttack(at.column, at.row, human) == 0) {
    holdMessage(kind.failed);
    return;
  }
  conquer(at.column, at.row, human);
  view::drawCell(at.column, at.row);
  view::showMessage(kind.succeeded);
  platform::sleepMs(messageHoldMs);
  checkEliminations();
  view::clearMessageLine();
  gameState.autoAttack = 0;
}

struct HumanAction {
  std::int64_t action;
  void (*run)(CellPosition);
  std::string_view tooPoor;
};

constexpr HumanAction humanActions[] = {
    {actionCity, buildCity, "Citybau: Nicht genug Gold!!"},
    {actionNavy, navyAttack, "Navy: Nicht genug Gold!!"},
    {actionFort, buildFort, "Fort: Nicht genug Gold!!"},
    {actionArmy, armyAttack, "Army: KEIN Gold!!"},
};

}  // namespace

void executeAction(CellPosition at) {
  const std::int64_t selected = gameState.selectedAction;
  if (selected == actionNone) {
    holdMessage("keine Aktion ausgewaehlt !");
    return;
  }
  for (const HumanAction& action : humanActions) {
    if (action.action != selected) continue;
    const ActionKind& kind = actionKind(selected);
    if (players[human].gold >= kind.cost) {
      action.run(at);
      return;
    }
    holdMessage(action.tooPoor);
    // Without the gold for another roll the repeated attack has to end.
    if (kind.attack) gameState.autoAttack = 0;
    return;
  }
}

void armyAttack(CellPosition at) { attack(army, at); }

void navyAttack(CellPosition at) { attack(navy, at); }

// "\?\?" keeps g++ from warning about the old "??!" trigraph.
void buildFort(CellPosition at) {
  const Cell target = cellOrWater(at);
  if (target.terrain < firstLandTerrain) {
    holdMessage("Fortbau: Was soll das, hier ist Wasser \?\?!!");
  } else if (target.fort > 0) {
    holdMessage("Fortbau: Hier ist doch schon ein Fort \?\?!!");
  } else if (target.owner != human) {
    holdMessage("Fortbau: Du kannst nur auf eigenem Land bauen!!");
  } else {
    board[at.column][at.row].fort = 1;
    players[human].gold -= actionKind(actionFort).cost;
    view::drawPlayerBox(human, view::playerActive);
    view::drawCell(at.column, at.row);
  }
}

void buildCity(CellPosition at) {
  const Cell target = cellOrWater(at);
  if (target.terrain < firstLandTerrain) {
    holdMessage("Citybau: Venedig wurde schon gebaut, hier ist Wasser!!");
  } else if (target.goldMine > 0) {
    holdMessage("Citybau: Wegen der Goldmine geht das hier nicht!!");
  } else if (target.city > 0) {
    holdMessage("Citybau: Hier ist doch schon eine Stadt \?\?!!");
  } else if (target.owner != human) {
    holdMessage("Citybau: Du kannst nur auf eigenem Land bauen!!");
  } else if (countCities(human) >= cityLimit) {
    // This one stays on the message line until something replaces it.
    view::showMessage("Maximalzahl von cities erreicht");
    platform::sleepMs(messageHoldMs);
  } else {
    Cell& cell = board[at.column][at.row];
    cell.city = 1;
    cell.income += 1;
    players[human].gold -= actionKind(actionCity).cost;
    view::drawCell(at.column, at.row);
    view::drawPlayerBox(human, view::playerActive);
  }
}

}  // namespace game
