// Which stages of the program a run reached, tallied over many runs to measure a corpus.
#include "stages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless.h"
#include "state/tables.h"

namespace fuzz_stages {

namespace {

// Only texts drawn at exactly this y count as messages, so a stage's words printed elsewhere on
// the Screen do not mark it reached.
constexpr std::int64_t messageRow = 690;

// A name for the report, a test of one message line's text, and the number of runs in which at
// least one message passed that test; a run adds at most one, however often the text was drawn.
struct Stage {
  std::string_view name;
  bool (*reached)(std::string_view message);
  std::int64_t runs = 0;
};

// The report lists the stages in this order; each test matches either the whole text or its start
// only, so "Sieger ist " counts a win by any player.
Stage stages[] = {
    {"help pages", [](std::string_view m) { return m.starts_with("Beenden <esc>"); }},
    {"human turn", [](std::string_view m) { return m == "Du bist dran"; }},
    {"round accounting", [](std::string_view m) { return m == "Zug-Abrechnung: Ende"; }},
    {"human eliminated", [](std::string_view m) { return m == "GAME OVER !!!! <Taste>"; }},
    {"winner", [](std::string_view m) { return m.starts_with("Sieger ist "); }},
    {"no winner", [](std::string_view m) { return m == "Kein Sieger <Taste>"; }},
    {"abort", [](std::string_view m) { return m == "ABBRUCH - <Taste druecken>"; }},
    {"restart prompt", [](std::string_view m) { return m == "Neustart ? <J>/<N>"; }},
};

// These totals live for the whole process and sum over every noted run; nothing resets them
// between runs.
std::int64_t runs = 0;
std::int64_t failedChecks = 0;
std::int64_t secondGames = 0;
std::int64_t endsByInput = 0;
// One entry per run: the round number of the game current when that run ended.
std::vector<std::int64_t> rounds;

// Registered with atexit by the first noteRun, so it prints once at exit; the median is the upper
// middle after sorting, e.g. rounds 3, 5, 8, 9 report 8.
void report() {
  std::fprintf(stderr, "stages over %lld runs:\n", static_cast<long long>(runs));
  std::fprintf(stderr, "  %-18s %lld\n", "failed check", static_cast<long long>(failedChecks));
  for (const Stage& stage : stages) {
    std::fprintf(stderr, "  %-18s %lld\n", std::string(stage.name).c_str(),
                 static_cast<long long>(stage.runs));
  }
  std::fprintf(stderr, "  %-18s %lld\n", "second game", static_cast<long long>(secondGames));
  std::fprintf(stderr, "  %-18s %lld\n", "end by the input", static_cast<long long>(endsByInput));
  if (!rounds.empty()) {
    std::sort(rounds.begin(), rounds.end());
    std::fprintf(stderr, "  rounds of the last game: median %lld, max %lld\n",
                 static_cast<long long>(rounds[rounds.size() / 2]),
                 static_cast<long long>(rounds.back()));
  }
}

}  // namespace

bool enabled() {
  // Read once on the first call; setting or clearing the variable afterwards changes nothing.
  static const bool on = std::getenv("TERRANOX_FUZZ_STAGES") != nullptr;
  return on;
}

void noteRun(bool endedByInput) {
  // The post-increment is zero only on the first call, so report is registered exactly once.
  if (runs++ == 0) std::atexit(report);
  // Counted per run, whatever the number of error boxes.
  if (!headless::errors().empty()) ++failedChecks;
  std::vector<std::string_view> messages;
  for (const headless::TextRecord& text : headless::texts()) {
    // The message line's text; its shadow one row lower is left out.
    if (text.y == messageRow) messages.push_back(text.text);
  }
  for (Stage& stage : stages) {
    if (std::any_of(messages.begin(), messages.end(), stage.reached)) ++stage.runs;
  }
  // More than one such prompt in a run means a game began after the first one had ended.
  if (std::count(messages.begin(), messages.end(), "Information gewuenscht ? <j>/<n>") > 1) {
    ++secondGames;
  }
  if (endedByInput) ++endsByInput;
  // With two games in a run, only the last game's round count is kept.
  rounds.push_back(state::gameState.turnNumber);
}

}  // namespace fuzz_stages
