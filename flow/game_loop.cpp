// The program: start-up checks, window and resources, the loop of games, the turn loop, shut-down.
#include "flow/game_loop.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "flow/help.h"
#include "flow/human_turn.h"
#include "game/accounting.h"
#include "game/computer.h"
#include "game/new_game.h"
#include "input/events.h"
#include "platform/platform.h"
#include "state/tables.h"
#include "view/board.h"
#include "view/palette.h"
#include "view/panel.h"
#include "view/resources.h"

namespace flow {

namespace {

constexpr std::int64_t finalPauseMs = 1000;
constexpr std::int64_t frameRate = 50;
constexpr std::string_view errorTitle = "Fehler";

// Prompts wait for a key or click made after the message is shown.
void prompt(std::string_view text) {
  view::showMessage(text);
  input::waitForNewKey();
}

std::string endMessage(std::int64_t result) {
  for (std::int64_t player = 1; player <= state::playerCount; ++player) {
    if (result == state::winResult(player)) {
      return "Sieger ist " + std::string(state::playerNames[player]) + " <Taste>";
    }
  }
  if (result == state::resultNoWinner) return "Kein Sieger <Taste>";
  return "ABBRUCH - <Taste druecken>";
}

// The three checks, then window and Screen; false after reporting the first failure.
bool openPlatform() {
  struct Check {
    bool (*open)();
    std::string_view failure;
  };
  static constexpr Check checks[] = {
      {platform::openDisplaySystem, "Sprite-System kann nicht geöffnet werden"},
      {platform::openKeyboard, "Keyboard kann nicht geöffnet werden"},
      {platform::openMouse, "Maus kann nicht aktiviert werden"},
  };
  for (const Check& check : checks) {
    if (!check.open()) {
      platform::showError(errorTitle, check.failure);
      return false;
    }
  }
  if (!platform::openWindow("TERRANOX", platform::screenWidth, platform::screenHeight)) {
    platform::showError(errorTitle, "Fenster kann nicht geöffnet werden");
    return false;
  }
  if (!platform::openScreen()) {
    platform::showError(errorTitle, "Bildschirm kann nicht geöffnet werden");
    return false;
  }
  return true;
}

// Fonts, the three checks, window and Screen, colours and images; false after reporting the first
// that fails, with what was made left to the shut-down.
bool startUp() {
  state::resetTables();
  state::resetInput();
  const std::string fontFailure = view::loadFonts();
  if (!fontFailure.empty()) {
    platform::showError(errorTitle, fontFailure);
    return false;
  }
  if (!openPlatform()) return false;
  platform::setFrameRate(frameRate);
  view::initPalette();
  const std::string imageFailure = view::prepareImages();
  if (!imageFailure.empty()) {
    platform::showError(errorTitle, imageFailure);
    return false;
  }
  return true;
}

bool isComputer(std::int64_t entry) { return entry >= 1 && entry <= 3; }

}  // namespace

void closePlatform() {
  platform::closeKeyboard();
  platform::closeMouse();
  platform::closeScreen();
  platform::closeDisplaySystem();
  platform::closeWindow();
  platform::releaseImages();
  platform::releaseFonts();
}

void runTurnLoop() {
  auto& play = state::gameState;
  while (play.result <= 0) {
    input::takeEventOrPause(input::modeDrop);
    // Each test reads the slot afresh: a computer's last move, the human turn
    // and the accounting can all follow one another in one pass. A game that the
    // pass's event aborted begins no human turn: it would wait for the player and
    // take the next input, which belongs to the abort's message.
    if (isComputer(state::turnOrder[play.currentSlot])) {
      game::computerMove(state::turnOrder[play.currentSlot]);
    }
    if (state::turnOrder[play.currentSlot] == state::human && play.result <= 0) humanTurn();
    if (state::turnOrder[play.currentSlot] == state::accountingSlot) game::runAccounting();
  }
}

bool playGame() {
  auto& play = state::gameState;
  platform::clearScreen(0);
  view::drawBackdrop();
  view::drawFooter();
  prompt("Information gewuenscht ? <j>/<n>");
  view::clearMessageLine();
  if (state::keyCode == input::keyJ) showHelp();
  // Before a game has begun, the close box ends the program.
  if (state::keyCode == input::commandClose) return false;

  view::drawBackdrop();
  view::drawFooter();
  view::drawBoard();
  view::drawDoneButton(view::doneNormal);
  game::newGame();  // also clears an abort recorded at the prompt or in the help pages

  prompt("Jetzt geht's los <Taste druecken>");
  view::clearMessageLine();
  if (play.result != state::resultAborted) {
    input::recordClientSize();
    play.turnNumber = 1;
    view::drawTurnNumber();
    state::keyCode = 0;
    runTurnLoop();
  }

  prompt(endMessage(play.result));
  prompt("Neustart ? <J>/<N>");
  play.result = state::keyCode == input::keyJ ? state::resultRunning : state::resultAborted;
  view::clearMessageLine();
  return play.result == state::resultRunning;
}

int runProgram() {
  if (startUp()) {
    while (playGame()) {
    }
    view::drawBackdrop();
    platform::sleepMs(finalPauseMs);
  }
  closePlatform();
  return 0;
}

}  // namespace flow
