// Timing whole turns of the scripted game (bench_world.h) as a player at
// the keyboard makes them: the order read before carried out, the prompt
// shown, the next line read and echoed. The turn benchmark and the keeping
// benchmark measure the same loop, so what a save, a restore or an undo
// is compared with is one thing.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Plays one whole turn per iteration of `state` in a game already under
// way (its console discarded by the caller). The keyboard gets the script
// in blocks; refilling it and trimming the line history are not timed.
void timeWholeTurns(benchmark::State& state);

}  // namespace bench
