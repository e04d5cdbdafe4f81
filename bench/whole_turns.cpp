/*
 * Keeps the scripted keyboard one line ahead of the game, so that each iteration can act on a line
 * already read.
 */
#include "bench/whole_turns.h"

#include <string>

#include "bench/bench_world.h"
#include "platform/keyboard.h"
#include "player/game.h"
#include "player/player_state.h"

namespace bench {

void timeWholeTurns(benchmark::State& state) {
  constexpr int kBlock = 24 * 1000;
  const std::string script = gameScript(kBlock);
  platform::scriptKeysForTest(script);
  player::playTurn();  // reads the first line
  // The untimed turn above read one of the block's 24000 lines, so 23999 are left.
  int left = kBlock - 1;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      platform::scriptKeysForTest(script);
      player::gPlayer.history.lines.clear();
      left = kBlock;
      state.ResumeTiming();
    }
    player::playTurn();
    --left;
  }
  platform::stopScriptedKeysForTest();
}

}  // namespace bench
