// The tempo keys at every place the game waits for input: they answer nothing and change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "flow/game_loop.h"
#include "input/events.h"
#include "platform/headless/headless.h"
#include "state/tables.h"
#include "support/fixture.h"
#include "support/keys.h"

namespace {

using testing_support::keyN;
using testing_support::keySpace;

class TempoKeysTest : public testing_support::GameTest {};

// What a key could change: the game tables, the Screen and the texts drawn so far.
struct Snapshot {
  state::GameState game;
  state::Board board;
  state::PlayerTable players;
  state::TurnOrder turnOrder;
  std::vector<std::uint32_t> screen;
  std::size_t texts;
};

Snapshot snapshot() {
  return {state::gameState, state::board,           state::players,
          state::turnOrder, headless::screenCopy(), headless::texts().size()};
}

template <typename Table>
bool same(const Table& a, const Table& b) {
  return std::memcmp(&a, &b, sizeof(Table)) == 0;
}

void expectUnchanged(const Snapshot& before) {
  const Snapshot now = snapshot();
  EXPECT_TRUE(same(before.game, now.game));
  EXPECT_TRUE(same(before.board, now.board));
  EXPECT_TRUE(same(before.players, now.players));
  EXPECT_TRUE(same(before.turnOrder, now.turnOrder));
  EXPECT_TRUE(before.screen == now.screen);
  EXPECT_EQ(before.texts, now.texts);
}

TEST_F(TempoKeysTest, AnswerNoPromptAndChangeNothingButTheTempo) {
  struct Prompt {
    const char* name;
    std::vector<std::int64_t> answersBefore;  // the keys that lead to it
    std::string message;                      // on the message line while it waits
  };
  const Prompt prompts[] = {
      {"information prompt", {}, "Information gewuenscht ? <j>/<n>"},
      {"help pages", {input::keyJ}, "Beenden <esc> ; Blaettern <re> <li>"},
      {"start prompt", {keyN}, "Jetzt geht's los <Taste druecken>"},
      {"human turn", {keyN, keySpace}, "Du bist dran"},
      {"end message", {keyN, input::keyEsc}, "ABBRUCH - <Taste druecken>"},
      {"restart prompt", {keyN, input::keyEsc, keySpace}, "Neustart ? <J>/<N>"},
  };
  struct TempoKey {
    const char* name;
    std::int64_t code;
    const char* title;  // after one release at 1x
  };
  const TempoKey keys[] = {{"+", 187, "TERRANOX – Tempo 2x"},
                           {"keypad +", 107, "TERRANOX – Tempo 2x"},
                           {"-", 189, "TERRANOX"},
                           {"keypad -", 109, "TERRANOX"}};
  for (const Prompt& prompt : prompts) {
    for (const TempoKey& key : keys) {
      SCOPED_TRACE(std::string(prompt.name) + ", " + key.name);
      SetUp();
      for (const std::int64_t answer : prompt.answersBefore) headless::pushKey(answer);
      // At the first wait with the prompt on view, the key; at the next wait, the check.
      bool released = false;
      bool checked = false;
      Snapshot before;
      headless::setIdleHook([&] {
        if (checked || testing_support::lastMessage() != prompt.message) return;
        if (!released) {
          before = snapshot();
          EXPECT_EQ(headless::windowTitle(), "TERRANOX");
          headless::pushKey(key.code);
          released = true;
        } else {
          expectUnchanged(before);
          EXPECT_EQ(headless::windowTitle(), key.title);
          checked = true;
        }
      });
      // With nothing more to come the prompt waits on until the script ends the run.
      EXPECT_THROW(flow::runProgram(), headless::ScriptEnded);
      EXPECT_TRUE(checked);
      EXPECT_EQ(testing_support::lastMessage(), prompt.message);
    }
  }
}

}  // namespace
