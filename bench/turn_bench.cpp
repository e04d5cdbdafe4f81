// Timing the player's turn on the large world of bench_world.h with the
// console output thrown away: matchAndRunCommand alone on prepared input,
// one line of each kind carried out as a turn does, and whole turns of the
// scripted game (reading the line from the keyboard included).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_world.h"
#include "bench/whole_turns.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "player/author_commands.h"
#include "player/game.h"
#include "player/player_state.h"
#include "player/quiet_turn.h"

namespace {

const db::World& world() {
  static const db::World big = bench::bigWorld();
  return big;
}

// A fresh game on the large world, console output discarded.
void freshGame() {
  player::startQuietGame(world());
  platform::discardConsoleOutputForTest(true);
}

struct MatchCase {
  const char* name;
  const char* verb;
  const char* rest;  // as readCommand leaves it: trailing blank, or empty
};

// Each names where the search stops and what runs.
constexpr MatchCase kMatchCases[] = {
    {"last_slot_message", "mirar", ""},               // slot 51, prints a message
    {"no_match", "bailar", ""},                       // walks all 51, not understood
    {"program_15_lines", "examinar", "cuadro "},      // slot 44, all 15 lines run
    {"program_failed_check", "abrir", "trampilla "},  // slot 42, first check fails
    {"take_not_here", "coger", "espada "},            // slot 47, object elsewhere
    {"inventory", "inventario", ""},                  // slot 49
};

void BM_matchAndRunCommand(benchmark::State& state) {
  const MatchCase& c = kMatchCases[state.range(0)];
  state.SetLabel(c.name);
  freshGame();
  std::string verb = c.verb, rest = c.rest;
  for (auto _ : state) player::matchAndRunCommand(verb, rest);
  platform::discardConsoleOutputForTest(false);
}
BENCHMARK(BM_matchAndRunCommand)->DenseRange(0, std::size(kMatchCases) - 1);

// One line of each kind through the quiet-turn seam: the text rule, the
// split and normalisation, then the movement (with arrival and the new
// location shown) or the author command.
constexpr const char* kTurnLines[] = {
    "n", "ir hacia el sur", "coger la llave", "examinar cuadro", "bailar", "salidas"};

void BM_turnLine(benchmark::State& state) {
  const char* line = kTurnLines[state.range(0)];
  state.SetLabel(line);
  freshGame();
  for (auto _ : state) player::playLineQuietly(line);
  platform::discardConsoleOutputForTest(false);
}
BENCHMARK(BM_turnLine)->DenseRange(0, std::size(kTurnLines) - 1);

// Whole turns (playTurn: act on the line read before, then show the prompt
// and read the next line from the keyboard, echo included) over the
// scripted game. The keyboard is given the script in blocks; refilling it
// and trimming the line history are not timed.
void BM_wholeTurn(benchmark::State& state) {
  freshGame();
  bench::timeWholeTurns(state);
  platform::discardConsoleOutputForTest(false);
}
BENCHMARK(BM_wholeTurn);

}  // namespace

BENCHMARK_MAIN();
