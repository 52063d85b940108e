// The program as a whole on the headless back end: start-up checks, prompts, abort, restart, exit.
#include "flow/game_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "input/events.h"
#include "platform/common/backend.h"
#include "state/tables.h"
#include "support/click_points.h"
#include "support/colour.h"
#include "support/fixture.h"
#include "support/keys.h"
#include "view/resources.h"

namespace {

using testing_support::messages;

using testing_support::keyN;
using testing_support::keySpace;

class GameLoopTest : public testing_support::GameTest {};

// An answer to a prompt: a key, or a press of the left (0) or right (-1) button on the board.
struct Answer {
  const char* name;
  std::int64_t key;
};

void push(const Answer& answer) {
  if (answer.key > 0) {
    headless::pushKey(answer.key);
  } else {
    headless::pushClick(600, 300, answer.key < 0);
  }
}

// Index of the first message equal to text at or after position from; -1 if none.
std::ptrdiff_t find(const std::vector<std::string>& all, const std::string& text,
                    std::ptrdiff_t from = 0) {
  const auto it = std::find(all.begin() + from, all.end(), text);
  return it == all.end() ? -1 : it - all.begin();
}

TEST_F(GameLoopTest, FailedStartupCheckReportsOnceOpensNoWindowAndExitsZero) {
  const char* failures[] = {"Sprite-System kann nicht geöffnet werden",
                            "Keyboard kann nicht geöffnet werden",
                            "Maus kann nicht aktiviert werden"};
  for (int check = 1; check <= 3; ++check) {
    SCOPED_TRACE(check);
    headless::reset();
    headless::failCheck(check);
    EXPECT_EQ(flow::runProgram(), 0);
    ASSERT_EQ(headless::errors().size(), 1u);
    EXPECT_EQ(headless::errors()[0].title, "Fehler");
    EXPECT_EQ(headless::errors()[0].text, failures[check - 1]);
    EXPECT_FALSE(headless::windowOpened());
    EXPECT_EQ(headless::presentCount(), 0);
  }
}

TEST_F(GameLoopTest, ResourceThatCannotBeMadeIsReportedOnceAndEndsTheStartUp) {
  // Fonts are made before the checks, with no window; the images once the window is open.
  const struct {
    bool font;
    std::int64_t slot;
    const char* failure;
  } cases[] = {
      {true, view::fontPanel, "Schrift Bookman Old Style 18 kann nicht geladen werden"},
      {true, view::fontLetter, "Schrift Bookman Old Style 22 kann nicht geladen werden"},
      {true, view::fontHelp, "Schrift Arial 18 kann nicht geladen werden"},
      {false, view::imageBackdrop, "Bild Hintergrund kann nicht gelesen werden"},
      {false, view::imageTileSheet, "Bild Kacheln kann nicht gelesen werden"},
      {false, view::imageSea, "Bild Meer kann nicht gelesen werden"},
      {false, state::firstLandTerrain, "Kachel 11 kann nicht erstellt werden"},
      {false, state::lastLandTerrain, "Kachel 22 kann nicht erstellt werden"},
      {false, view::imageDoneNormal, "Bild Done kann nicht erstellt werden"},
      {false, view::imageDoneLit, "Bild Done kann nicht erstellt werden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    headless::reset();
    if (c.font) {
      headless::failFont(c.slot);
    } else {
      headless::failImage(c.slot);
    }
    EXPECT_EQ(flow::runProgram(), 0);
    ASSERT_EQ(headless::errors().size(), 1u);
    EXPECT_EQ(headless::errors()[0].title, "Fehler");
    EXPECT_EQ(headless::errors()[0].text, c.failure);
    EXPECT_EQ(headless::windowOpened(), !c.font);
    EXPECT_FALSE(headless::windowOpen());
    EXPECT_EQ(headless::shutdownLog(),
              (std::vector<std::string>{"closeKeyboard", "closeMouse", "closeScreen",
                                        "closeDisplaySystem", "closeWindow"}));
    EXPECT_EQ(platform::backend::imageWidth(view::imageBackdrop), 0);
    // No game and no closing backdrop: the start-up ended at the report.
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(headless::sleeps().empty());
  }
}

TEST_F(GameLoopTest, EscAtStartPromptAbortsThenNEndsAfterTheBackdropHeldOneSecond) {
  for (const std::int64_t key : {keyN, input::keyEsc, keySpace, keyN}) headless::pushKey(key);
  EXPECT_EQ(flow::runProgram(), 0);

  const auto all = messages();
  const auto info = find(all, "Information gewuenscht ? <j>/<n>");
  const auto start = find(all, "Jetzt geht's los <Taste druecken>", info);
  const auto abort = find(all, "ABBRUCH - <Taste druecken>", start);
  const auto restart = find(all, "Neustart ? <J>/<N>", abort);
  EXPECT_EQ(info, 0);
  EXPECT_GT(start, info);
  EXPECT_EQ(abort, start + 1);
  EXPECT_EQ(restart, abort + 1);
  EXPECT_EQ(static_cast<std::ptrdiff_t>(all.size()), restart + 1);

  EXPECT_EQ(headless::sleeps().back(), 1000);
  EXPECT_EQ(headless::shutdownLog(),
            (std::vector<std::string>{"closeKeyboard", "closeMouse", "closeScreen",
                                      "closeDisplaySystem", "closeWindow"}));
  EXPECT_EQ(headless::windowTitle(), "TERRANOX");
  EXPECT_FALSE(headless::windowOpen());
  EXPECT_EQ(headless::eventsLeft(), 0u);
  // The board of the skipped game was drawn before the abort.
  std::int64_t land = 0;
  for (int c = 1; c <= 11; ++c) {
    for (int r = 1; r <= 7; ++r) land += state::board[c][r].terrain >= 11;
  }
  EXPECT_GE(land, 22);
}

TEST_F(GameLoopTest, JAtRestartStartsANewGame) {
  for (const std::int64_t key :
       {keyN, input::keyEsc, keySpace, input::keyJ, keyN, input::keyEsc, keySpace, keyN}) {
    headless::pushKey(key);
  }
  EXPECT_EQ(flow::runProgram(), 0);
  const auto all = messages();
  EXPECT_EQ(std::count(all.begin(), all.end(), "Information gewuenscht ? <j>/<n>"), 2);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Neustart ? <J>/<N>"), 2);
  EXPECT_EQ(headless::eventsLeft(), 0u);
}

TEST_F(GameLoopTest, EveryPromptWaitsForAKeyMadeAfterItIsShown) {
  // Each prompt gets a minimise, which ends no wait, then its answer. A prompt that took the
  // previous answer for its own would end on the minimise and leave input over.
  const std::int64_t answers[] = {keyN, input::keyEsc, keySpace, input::keyJ,
                                  keyN, input::keyEsc, keySpace, keyN};
  for (const std::int64_t key : answers) {
    headless::pushEvent(platform::EventKind::minimised);
    headless::pushKey(key);
  }
  EXPECT_EQ(flow::runProgram(), 0);
  const std::vector<std::string> game = {"Information gewuenscht ? <j>/<n>",
                                         "Jetzt geht's los <Taste druecken>",
                                         "ABBRUCH - <Taste druecken>", "Neustart ? <J>/<N>"};
  std::vector<std::string> expected = game;
  expected.insert(expected.end(), game.begin(), game.end());
  EXPECT_EQ(messages(), expected);
  EXPECT_EQ(headless::eventsLeft(), 0u);
}

TEST_F(GameLoopTest, CloseRequestAtEachPromptEndsItsWait) {
  constexpr Answer close = {"close request", -2};  // pushed as a close request
  const std::string info = "Information gewuenscht ? <j>/<n>";
  const std::string help = "Beenden <esc> ; Blaettern <re> <li>";
  const std::string start = "Jetzt geht's los <Taste druecken>";
  const std::string abort = "ABBRUCH - <Taste druecken>";
  const std::string restart = "Neustart ? <J>/<N>";
  struct Case {
    const char* prompt;
    std::vector<Answer> answers;  // the close request where the prompt's answer would be
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      // Before a game has begun the program ends, as after N at the restart prompt.
      {"information prompt", {close}, {info}},
      {"help pages", {{"J", input::keyJ}, {"Right", input::keyRight}, close}, {info, help, help}},
      // At the start prompt the coming game is aborted.
      {"start prompt",
       {{"N", keyN}, close, {"Space", keySpace}, {"N", keyN}},
       {info, start, abort, restart}},
      {"abort message",
       {{"N", keyN}, {"Esc", input::keyEsc}, close, {"N", keyN}},
       {info, start, abort, restart}},
      {"restart prompt",
       {{"N", keyN}, {"Esc", input::keyEsc}, {"Space", keySpace}, close},
       {info, start, abort, restart}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    SetUp();
    for (const Answer& answer : c.answers) {
      if (answer.key == close.key) {
        headless::pushEvent(platform::EventKind::closeRequested);
      } else {
        push(answer);
      }
    }
    // Whether the Screen shows the backdrop while the closing second lasts.
    bool backdropHeld = false;
    headless::setSleepHook([&backdropHeld](std::int64_t milliseconds) {
      if (milliseconds != 1000) return;
      backdropHeld = true;
      for (const auto& [x, y] : {std::pair{640, 360}, std::pair{300, 700}, std::pair{1200, 50}}) {
        backdropHeld = backdropHeld &&
                       headless::pixel(x, y) ==
                           (platform::backend::imagePixel(view::imageBackdrop, x, y) & 0xFFFFFF);
      }
    });
    std::int64_t exitCode = -1;
    EXPECT_NO_THROW(exitCode = flow::runProgram()) << "the close request was ignored";
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(headless::eventsLeft(), 0u);
    // The final backdrop for one second, then the resources released in their order.
    EXPECT_EQ(headless::sleeps().back(), 1000);
    EXPECT_TRUE(backdropHeld);
    EXPECT_EQ(headless::shutdownLog(),
              (std::vector<std::string>{"closeKeyboard", "closeMouse", "closeScreen",
                                        "closeDisplaySystem", "closeWindow"}));
  }
}

TEST_F(GameLoopTest, EscClosingTheHelpDoesNotAbortTheGame) {
  // J opens the help, Esc leaves it; the game then starts and runs its turn loop.
  for (const std::int64_t key : {input::keyJ, input::keyEsc, keySpace}) headless::pushKey(key);
  EXPECT_THROW(flow::runProgram(), headless::ScriptEnded);
  EXPECT_EQ(state::gameState.result, state::resultRunning);
  EXPECT_GE(state::gameState.turnNumber, 1);
  const auto all = messages();
  EXPECT_EQ(find(all, "ABBRUCH - <Taste druecken>"), -1);
  EXPECT_NE(find(all, "Beenden <esc> ; Blaettern <re> <li>"), -1);
}

TEST_F(GameLoopTest, AGameNobodyCanWinEndsWithoutAWinner) {
  // Once the game is under way only the human and PC-1 hold land, one cell each, nobody has
  // gold and the human moves last; the first accounting makes both cells rebel.
  bool arranged = false;
  bool rebellionsForced = false;
  headless::setIdleHook([&arranged, &rebellionsForced] {
    const auto& play = state::gameState;
    const std::string last = testing_support::lastMessage();
    if (last == "Jetzt geht's los <Taste druecken>" && !arranged) {
      std::int64_t owner = state::human;
      for (std::int64_t c = 1; c <= state::playColumns; ++c) {
        for (std::int64_t r = 1; r <= state::playRows; ++r) {
          state::Cell& cell = state::board[c][r];
          cell.owner = cell.terrain >= state::firstLandTerrain && owner > 0 ? owner : 0;
          cell.roundsOwned = cell.owner > 0 ? 1 : 0;
          if (cell.owner > 0) owner = owner == state::human ? 1 : 0;
        }
      }
      for (std::int64_t p = 1; p <= state::playerCount; ++p) {
        state::turnOrder[p] = p;
        state::players[p].turnSlot = p;
        state::players[p].gold = 0;
      }
      arranged = true;
      headless::pushKey(keySpace);
    } else if (play.result == state::resultRunning && play.turnNumber > 1) {
      headless::pushKey(input::keyEsc);  // the game went on: abort it, so the test cannot hang
    } else if (play.result == state::resultRunning &&
               state::turnOrder[play.currentSlot] == state::human) {
      if (!rebellionsForced) headless::forceDraws({1, 1, 1, 1});
      rebellionsForced = true;
      headless::pushClick(testing_support::doneMiddle.x, testing_support::doneMiddle.y);
    } else if (play.result > state::resultRunning) {
      headless::pushKey(keyN);
    }
  });
  headless::pushKey(keyN);
  EXPECT_EQ(flow::runProgram(), 0);

  ASSERT_TRUE(rebellionsForced);
  EXPECT_EQ(headless::forcedDrawsLeft(), 0u);
  const auto all = messages();
  const auto closing = find(all, "Zug-Abrechnung: Ende");
  ASSERT_GE(closing, 2);
  for (const std::string& event : {all[closing - 2], all[closing - 1]}) {
    EXPECT_TRUE(event.starts_with("Provinz ") && event.ends_with(" rebelliert !!!")) << event;
  }
  EXPECT_EQ(find(all, "Kein Sieger <Taste>"), closing + 1);
  EXPECT_EQ(find(all, "Neustart ? <J>/<N>"), closing + 2);
  EXPECT_EQ(static_cast<std::ptrdiff_t>(all.size()), closing + 3);
  EXPECT_EQ(state::gameState.turnNumber, 2);
  for (std::int64_t p = 1; p <= state::playerCount; ++p) EXPECT_GT(state::players[p].turnSlot, 10);
}

TEST_F(GameLoopTest, EscDuringAComputerTurnAbortsAfterThePass) {
  // The player: Done on every human turn, Esc once a computer player is moving,
  // N at every prompt after the abort.
  bool escSent = false;
  std::size_t messagesAtEsc = 0;
  headless::setIdleHook([&escSent, &messagesAtEsc] {
    const auto& play = state::gameState;
    const std::int64_t entry = state::turnOrder[play.currentSlot];
    if (play.result == state::resultAborted) {
      headless::pushKey(keyN);
    } else if (entry == state::human) {
      headless::pushClick(testing_support::doneMiddle.x, testing_support::doneMiddle.y);
    } else if (entry >= 1 && entry <= 3 && !escSent && play.turnNumber >= 1) {
      headless::pushKey(input::keyEsc);
      escSent = true;
      messagesAtEsc = messages().size();
    }
  });
  headless::pushKey(keyN);
  headless::pushKey(keySpace);
  EXPECT_EQ(flow::runProgram(), 0);
  ASSERT_TRUE(escSent);
  const auto all = messages();
  const auto abort = find(all, "ABBRUCH - <Taste druecken>");
  ASSERT_GT(abort, 0);
  // The pass that took the Esc still ran: the computer player made its move.
  ASSERT_GT(static_cast<std::size_t>(abort), messagesAtEsc);
  EXPECT_EQ(all[messagesAtEsc].rfind("PC-", 0), 0u) << all[messagesAtEsc];
  EXPECT_EQ(find(all, "Neustart ? <J>/<N>", abort), abort + 1);
}

TEST_F(GameLoopTest, InformationPromptOpensTheHelpOnlyForJ) {
  const Answer answers[] = {
      {"N", keyN}, {"Space", keySpace}, {"left click", 0}, {"right click", -1}, {"J", input::keyJ}};
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.name);
    SetUp();
    push(answer);
    const bool help = answer.key == input::keyJ;
    if (help) headless::pushKey(input::keyEsc);  // leaves the help
    for (const std::int64_t key : {input::keyEsc, keySpace, keyN}) headless::pushKey(key);
    EXPECT_EQ(flow::runProgram(), 0);
    std::vector<std::string> expected = {"Information gewuenscht ? <j>/<n>"};
    if (help) expected.emplace_back("Beenden <esc> ; Blaettern <re> <li>");
    expected.insert(expected.end(), {"Jetzt geht's los <Taste druecken>",
                                     "ABBRUCH - <Taste druecken>", "Neustart ? <J>/<N>"});
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(headless::eventsLeft(), 0u);
  }
}

TEST_F(GameLoopTest, RestartPromptEndsTheProgramOnEveryAnswerButJ) {
  const Answer answers[] = {{"N", keyN},        {"Esc", input::keyEsc}, {"Space", keySpace},
                            {"A", input::keyA}, {"left click", 0},      {"right click", -1}};
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.name);
    SetUp();
    for (const std::int64_t key : {keyN, input::keyEsc, keySpace}) headless::pushKey(key);
    push(answer);
    std::int64_t exitCode = -1;
    EXPECT_NO_THROW(exitCode = flow::runProgram()) << "a new game waits at its first prompt";
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(messages().back(), "Neustart ? <J>/<N>");
    EXPECT_EQ(headless::sleeps().back(), 1000);
    EXPECT_FALSE(headless::windowOpen());
  }
}

TEST_F(GameLoopTest, JAtRestartSetsUpANewBoardAndTurnOrder) {
  // Before J the tables are made to look like the end of a long game; the new game must keep
  // nothing of it.
  std::int64_t restarts = 0;
  std::int64_t gamesSetUp = 0;
  // The colour of each slot's player box, and of its player, as the new game starts.
  std::vector<std::uint32_t> boxColours, playerColours;
  headless::setIdleHook([&] {
    const std::string last = testing_support::lastMessage();
    if (last == "Information gewuenscht ? <j>/<n>") {
      headless::pushKey(keyN);
    } else if (last == "Jetzt geht's los <Taste druecken>") {
      ++gamesSetUp;
      for (std::int64_t slot = 1; slot <= 4; ++slot) {
        boxColours.push_back(headless::pixel(1102, 50 * (slot - 1) + 5));
        playerColours.push_back(
            testing_support::rgb(state::playerColourIndex(state::turnOrder[slot])));
      }
      headless::pushKey(input::keyEsc);
    } else if (last == "ABBRUCH - <Taste druecken>") {
      headless::pushKey(keySpace);
    } else if (last == "Neustart ? <J>/<N>" && restarts++ == 0) {
      for (std::int64_t c = 1; c <= state::playColumns; ++c) {
        for (std::int64_t r = 1; r <= state::playRows; ++r) {
          state::board[c][r] = state::Cell{17, 2, 5, 3, 1, 1, 1, 130, 0, 0, 0, 0};
        }
      }
      state::turnOrder = {0, 0, 0, 0, 0, 5};
      for (std::int64_t p = 1; p <= state::playerCount; ++p) state::players[p] = {0, 0, 40, 30};
      state::gameState.turnNumber = 57;
      state::gameState.currentSlot = 3;
      state::gameState.autoAttack = 1;
      headless::pushKey(input::keyJ);
    } else if (last == "Neustart ? <J>/<N>") {
      headless::pushKey(keyN);
    }
  });
  EXPECT_EQ(flow::runProgram(), 0);
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(gamesSetUp, 2);

  std::int64_t land = 0, owned = 0, buildings = 0;
  for (std::int64_t c = 1; c <= state::playColumns; ++c) {
    for (std::int64_t r = 1; r <= state::playRows; ++r) {
      const state::Cell& cell = state::board[c][r];
      land += cell.terrain >= state::firstLandTerrain;
      owned += cell.owner > 0;
      buildings += cell.fort + cell.city;
    }
  }
  EXPECT_GE(land, 22);
  EXPECT_LE(land, 48);
  EXPECT_EQ(owned, 4);
  EXPECT_EQ(buildings, 0);
  std::vector<std::int64_t> order(state::turnOrder.begin() + 1, state::turnOrder.begin() + 5);
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<std::int64_t>{1, 2, 3, 4}));
  for (std::int64_t slot = 1; slot <= 4; ++slot) {
    const std::int64_t player = state::turnOrder[slot];
    if (player < 1 || player > 4) continue;
    EXPECT_EQ(state::players[player].turnSlot, slot);
    EXPECT_EQ(state::players[player].gold, 3);
  }
  EXPECT_EQ(boxColours, playerColours) << "the side panel shows the order of play";
  EXPECT_EQ(state::gameState.turnNumber, 0);
  EXPECT_EQ(state::gameState.currentSlot, 1);
  EXPECT_EQ(state::gameState.autoAttack, 0);
}

// The player for the tests below: N at the information and restart prompts, Space at the start
// prompt and the end message; during play `onTurn` decides, getting whether the human's turn runs.
void installPlayer(std::function<void(bool humanTurn)> onTurn, bool humanFirst) {
  headless::setIdleHook([onTurn = std::move(onTurn), humanFirst] {
    const auto& play = state::gameState;
    const std::string last = testing_support::lastMessage();
    if (last == "Information gewuenscht ? <j>/<n>" || last == "Neustart ? <J>/<N>") {
      headless::pushKey(keyN);
    } else if (last == "ABBRUCH - <Taste druecken>" || last.starts_with("Sieger ist")) {
      headless::pushKey(keySpace);
    } else if (last == "Jetzt geht's los <Taste druecken>" && play.turnNumber == 0) {
      // The order of play is arranged before the first turn.
      state::turnOrder =
          humanFirst ? state::TurnOrder{0, 4, 1, 2, 3, 5} : state::TurnOrder{0, 1, 2, 3, 4, 5};
      for (std::int64_t slot = 1; slot <= 4; ++slot) {
        state::players[state::turnOrder[slot]].turnSlot = slot;
      }
      headless::pushKey(keySpace);
    } else if (play.result == state::resultRunning && play.turnNumber >= 1) {
      onTurn(state::turnOrder[play.currentSlot] == state::human && last == "Du bist dran");
    }
  });
}

TEST_F(GameLoopTest, AGameStartedMaximisedScalesTheClicksToThatSize) {
  headless::setClientSize(1920, 1080);
  bool clicked = false;
  bool turnEnded = false;
  installPlayer(
      [&clicked, &turnEnded](bool humanTurn) {
        if (humanTurn && !clicked) {
          // Done, at 1.5 times its Screen position
          headless::pushClick(testing_support::doneMiddle.x * 3 / 2,
                              testing_support::doneMiddle.y * 3 / 2);
          clicked = true;
        } else if (clicked) {
          turnEnded = turnEnded || !humanTurn;
          headless::pushKey(input::keyEsc);
        }
      },
      true);
  EXPECT_EQ(flow::runProgram(), 0);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(turnEnded) << "the press on Done did not end the turn";
  EXPECT_EQ(state::clientWidth, 1920);
  EXPECT_EQ(state::clientHeight, 1080);
}

TEST_F(GameLoopTest, ASkippedGameReadsNoClientSize) {
  headless::setClientSize(1920, 1080);
  for (const std::int64_t key : {keyN, input::keyEsc, keySpace, keyN}) headless::pushKey(key);
  EXPECT_EQ(flow::runProgram(), 0);
  EXPECT_EQ(state::clientWidth, 0);
  EXPECT_EQ(state::clientHeight, 0);
}

TEST_F(GameLoopTest, CloseRequestAbortsTheGameInAComputerTurnAndInTheHumanTurn) {
  struct Case {
    const char* when;
    bool inHumanTurn;
    std::int64_t slot;  // the computer's slot whose pass takes the request; 0: any
  };
  // Turn order PC-1, PC-2, PC-3, YOU unless YOU plays first: PC-3's move comes just before
  // YOU's turn, which an aborted game never begins.
  for (const Case& c :
       {Case{"computer turn", false, 0}, Case{"computer turn just before YOU's", false, 3},
        Case{"human turn", true, 0}}) {
    SCOPED_TRACE(c.when);
    SetUp();
    std::size_t messagesAtClose = 0;
    bool sent = false;
    installPlayer(
        [&messagesAtClose, &sent, c](bool humanTurn) {
          // Nothing else is sent: a game that goes on runs out of input.
          if (!sent && humanTurn == c.inHumanTurn &&
              (c.slot == 0 || state::gameState.currentSlot == c.slot)) {
            // Without gold the computer's move of this pass is its last: the turn passes on.
            if (c.slot != 0) state::players[state::turnOrder[c.slot]].gold = 0;
            headless::pushEvent(platform::EventKind::closeRequested);
            messagesAtClose = messages().size();
            sent = true;
          }
        },
        c.inHumanTurn);
    EXPECT_NO_THROW(flow::runProgram());
    ASSERT_TRUE(sent);
    const auto all = messages();
    const auto abort = find(all, "ABBRUCH - <Taste druecken>");
    ASSERT_GE(abort, static_cast<std::ptrdiff_t>(messagesAtClose));
    // In a computer turn the pass that took the request still finishes its move.
    for (auto m = static_cast<std::ptrdiff_t>(messagesAtClose); m < abort; ++m) {
      EXPECT_FALSE(c.inHumanTurn) << all[m];
      EXPECT_TRUE(all[m].starts_with("PC-")) << all[m];
    }
    EXPECT_EQ(find(all, "Neustart ? <J>/<N>", abort), abort + 1);
  }
}

}  // namespace
