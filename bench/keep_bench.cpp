// Timing the keeping of a game on the large world of bench_world.h, part
// way through the scripted game (objects moved and carried, values set),
// with console output thrown away: a save (to a file in a temporary
// folder, replace protocol and all, and its text alone), a restore of that
// file, an undo, and beside them the turns they must cost less than.
//
// Medians of three runs of five repetitions each, pinned to one core,
// this build against the one before the snapshot's and the save file's
// work (undo kept in a ring of reused snapshots, save files of version 2),
// runs alternating:
//
//   benchmark                   before    now
//   whole turn                  1.03 us   0.74 us (the note for undo in
//                                         each: 0.33 -> 0.10 us)
//   turn output "n"             0.36 us   0.28 us
//   turn output "n", written    0.89 us   0.84 us
//   save, text alone            1.21 us   0.43 us
//   undo                        0.71 us   0.39 us
//   restore, text in memory     1.93 us   0.72 us
//     of which the reader       1.07 us   0.29 us
//     and the location shown    0.26 us   0.17 us
//   restore from a file         6.28 us   4.83 us (of which 3.73 us is the
//                                         file's bytes read: six system
//                                         calls, BM_readSaveFileBytes)
//   save to a file              0.47 ms   0.44 ms (two syncs to the disk)
//
// A save's text now costs 0.58 of a whole turn and an undo 0.52. A
// restore costs about one turn: 0.93 to 1.02 of one across runs, the two
// within the machine's noise of each other. It reads 51 object places,
// keeps the state before it for undo, puts the one read in place and shows
// the location: four walks over the objects where a movement makes two,
// each near what copying a few bytes per object costs with the places held
// as strings. What a file adds is the system's: opening and reading one,
// and for a save the syncs the replace protocol needs so that no save is
// ever half written.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <string>

#include "bench/bench_world.h"
#include "bench/whole_turns.h"
#include "database/game_file.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "player/events.h"
#include "player/command_input.h"
#include "player/game.h"
#include "player/location_view.h"
#include "player/player_state.h"
#include "player/quiet_turn.h"
#include "player/saved_games.h"
#include "player/snapshot.h"

namespace {

constexpr int kTurnsBefore = 2000;

const db::World& world() {
  static const db::World big = bench::bigWorld();
  return big;
}

// The large world after kTurnsBefore lines of the scripted game, as the
// player's load names it, console output discarded.
void gameUnderWay() {
  player::startQuietGame(world());
  player::gPlayer.gameName = "grande";
  player::gPlayer.gameDigest = player::gameDigest(db::worldFileText(world()));
  const std::vector<std::string>& lines = bench::gameLines();
  for (int i = 0; i < kTurnsBefore; ++i)
    player::playLineQuietly(lines[static_cast<std::size_t>(i) % lines.size()]);
  player::forgetUndoHistory();
  platform::discardConsoleOutputForTest(true);
}

// A temporary working folder for the saves, removed at the end.
struct SaveFolder {
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::path dir;
  SaveFolder() {
    char name[] = "/tmp/vorn-keep-bench-XXXXXX";
    dir = mkdtemp(name);
    std::filesystem::current_path(dir);
  }
  ~SaveFolder() {
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
  }
};

void finish() {
  platform::discardConsoleOutputForTest(false);
  player::forgetUndoHistory();
}

// F2 with its name typed: the text made and written by the replace
// protocol (temporary file, write, sync, rename, folder sync).
void BM_saveGameToFile(benchmark::State& state) {
  gameUnderWay();
  SaveFolder folder;
  for (auto _ : state) benchmark::DoNotOptimize(player::saveGame("partida"));
  finish();
}
BENCHMARK(BM_saveGameToFile)->Unit(benchmark::kMicrosecond);

// The save's text alone (what the page keeps in the browser's storage).
void BM_savedGameText(benchmark::State& state) {
  gameUnderWay();
  for (auto _ : state) benchmark::DoNotOptimize(player::savedGameText());
  finish();
}
BENCHMARK(BM_savedGameText)->Unit(benchmark::kMicrosecond);

// F3 with its name typed: the file read, checked and put in place, and the
// location shown as on arrival.
void BM_restoreGameFromFile(benchmark::State& state) {
  gameUnderWay();
  SaveFolder folder;
  player::saveGame("partida");
  for (auto _ : state) benchmark::DoNotOptimize(player::restoreGame("partida"));
  finish();
}
BENCHMARK(BM_restoreGameFromFile)->Unit(benchmark::kMicrosecond);

// The disk's own share of that restore: the save file's bytes read
// through the same call, nothing done with them.
void BM_readSaveFileBytes(benchmark::State& state) {
  gameUnderWay();
  SaveFolder folder;
  player::saveGame("partida");
  std::string bytes;
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::readDosFile("partida.par", bytes, 1 << 20));
  finish();
}
BENCHMARK(BM_readSaveFileBytes)->Unit(benchmark::kMicrosecond);

// F3's work on a save's text already in memory (the page's storage): the
// checks, the state put back and the location shown.
void BM_restoreGameText(benchmark::State& state) {
  gameUnderWay();
  const std::string text = player::savedGameText();
  for (auto _ : state) benchmark::DoNotOptimize(player::restoreGameText(text, "partida"));
  finish();
}
BENCHMARK(BM_restoreGameText)->Unit(benchmark::kMicrosecond);

// The parts of that restore: the save's text read and checked into the
// same record each time, as the restore reads it (its size in bytes as a
// counter), its check sum alone, and the location shown.
void BM_readSaveFileText(benchmark::State& state) {
  gameUnderWay();
  const std::string text = player::savedGameText();
  state.counters["bytes"] = static_cast<double>(text.size());
  player::SaveFile save;
  for (auto _ : state) {
    player::readSaveFileTextInto(text, save);
    benchmark::DoNotOptimize(save.state);
  }
  finish();
}
BENCHMARK(BM_readSaveFileText)->Unit(benchmark::kMicrosecond);

void BM_saveCheckSum(benchmark::State& state) {
  gameUnderWay();
  const std::string text = player::savedGameText();
  for (auto _ : state) benchmark::DoNotOptimize(player::saveCheckSum(text));
  finish();
}
BENCHMARK(BM_saveCheckSum)->Unit(benchmark::kMicrosecond);

// The state put back and taken again into the same tables, as a restore
// and every order's note for undo do.
void BM_putSnapshot(benchmark::State& state) {
  gameUnderWay();
  player::Snapshot s = player::takeSnapshot();
  for (auto _ : state) player::putSnapshot(s);
  finish();
}
BENCHMARK(BM_putSnapshot)->Unit(benchmark::kMicrosecond);

void BM_takeSnapshotInto(benchmark::State& state) {
  gameUnderWay();
  player::Snapshot s = player::takeSnapshot();
  for (auto _ : state) player::takeSnapshotInto(s);
  finish();
}
BENCHMARK(BM_takeSnapshotInto)->Unit(benchmark::kMicrosecond);

void BM_showLocation(benchmark::State& state) {
  gameUnderWay();
  for (auto _ : state) player::showLocation();
  finish();
}
BENCHMARK(BM_showLocation)->Unit(benchmark::kMicrosecond);

// F4: the state before an order noted (as every order does) and put back,
// the location shown as on arrival.
void BM_undoOrder(benchmark::State& state) {
  gameUnderWay();
  for (auto _ : state) {
    player::notePromptState();
    player::rememberPromptState();
    benchmark::DoNotOptimize(player::undoOrder());
  }
  finish();
}
BENCHMARK(BM_undoOrder)->Unit(benchmark::kMicrosecond);

// What every order now costs for undo: the snapshot taken and kept.
void BM_rememberBeforeOrder(benchmark::State& state) {
  gameUnderWay();
  for (auto _ : state) {
    player::notePromptState();
    player::rememberPromptState();
  }
  finish();
}
BENCHMARK(BM_rememberBeforeOrder)->Unit(benchmark::kMicrosecond);

// The turns to compare with: a movement with its arrival and the new
// location shown, and an author command that walks the whole table.
constexpr const char* kTurnLines[] = {"n", "examinar cuadro"};

void BM_turnOutput(benchmark::State& state) {
  const char* line = kTurnLines[state.range(0)];
  state.SetLabel(line);
  gameUnderWay();
  for (auto _ : state) player::playLineQuietly(line);
  finish();
}
BENCHMARK(BM_turnOutput)->DenseRange(0, std::size(kTurnLines) - 1)->Unit(benchmark::kMicrosecond);

// The same turns with their output converted to the terminal's character
// set and written out (to /dev/null, standing for a terminal, which draws
// it on top of this), as the player writes it before it waits for the next
// line.
void BM_turnOutputWritten(benchmark::State& state) {
  const char* line = kTurnLines[state.range(0)];
  state.SetLabel(line);
  gameUnderWay();
  platform::discardConsoleOutputForTest(false);
  std::fflush(stdout);
  int terminal = dup(1);
  int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  player::PreparedCommand command = player::prepareCommand(line);
  for (auto _ : state) {
    player::gPlayer.verb = command.verb;
    player::gPlayer.rest = command.rest;
    player::gPlayer.moveState = command.moveState;
    player::gPlayer.commandPending = command.commandPending;
    player::actOnLastCommand();
    platform::consoleFlush();
  }
  dup2(terminal, 1);
  close(null);
  close(terminal);
  finish();
}
BENCHMARK(BM_turnOutputWritten)
    ->DenseRange(0, std::size(kTurnLines) - 1)
    ->Unit(benchmark::kMicrosecond);

// Whole turns of the scripted game as a player at the keyboard makes them:
// the order carried out, the prompt shown, the next line read and echoed,
// and the state noted for undo.
void BM_wholeTurn(benchmark::State& state) {
  gameUnderWay();
  bench::timeWholeTurns(state);
  finish();
}
BENCHMARK(BM_wholeTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
