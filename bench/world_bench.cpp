// Timing the game file: loadWorld and saveWorld (and their in-memory cores
// parseWorld and worldFileText) on the large world of bench_world.h.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_world.h"
#include "database/game_file.h"
#include "platform/testing/run_program.h"

namespace {

// The large world and its file, made once; the file lies in a scratch
// folder that is the current folder while the benchmarks run.
struct BigWorldFile {
  // Members are initialised in the order declared: the bytes are made from the world, and the
  // folder's name refers into temp, so this order must stay.
  db::World world = bench::bigWorld();
  std::string bytes = db::worldFileText(world);
  testing_support::TempFolder temp;
  const std::string& folder = temp.path;
  BigWorldFile() {
    std::filesystem::current_path(folder);
    testing_support::writeFile("juego", bytes);
  }
  // This body runs before the members are destroyed, so the process has already left the scratch
  // folder when temp goes.
  ~BigWorldFile() { std::filesystem::current_path("/"); }
};

// Built at the first call and shared from then on. Each benchmark calls this before its loop, so
// making the world and its file is not timed.
BigWorldFile& big() {
  static BigWorldFile file;
  return file;
}

void BM_loadWorld(benchmark::State& state) {
  BigWorldFile& file = big();
  for (auto _ : state) {
    // A new world for each pass keeps one load from building on the last; making and destroying it
    // counts in the time.
    db::World loaded;
    db::FileResult result = db::loadWorld("juego", loaded, db::LoadMode::kPlayer);
    if (!result.ok) state.SkipWithError(result.reason.c_str());
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes.size()));
}
BENCHMARK(BM_loadWorld)->Unit(benchmark::kMillisecond);

void BM_parseWorld(benchmark::State& state) {
  BigWorldFile& file = big();
  for (auto _ : state) {
    db::World loaded;
    // Parses the same bytes that lie in the file, so the gap to BM_loadWorld is the cost of
    // reading it.
    db::FileResult result = db::parseWorld(file.bytes, loaded, db::LoadMode::kPlayer);
    if (!result.ok) state.SkipWithError(result.reason.c_str());
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes.size()));
}
BENCHMARK(BM_parseWorld)->Unit(benchmark::kMillisecond);

void BM_saveWorld(benchmark::State& state) {
  BigWorldFile& file = big();
  for (auto _ : state) {
    // The first save creates the file and later ones replace it, so mostly replacement is timed.
    db::FileResult result = db::saveWorld("copia", file.world);
    if (!result.ok) state.SkipWithError(result.reason.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes.size()));
}
BENCHMARK(BM_saveWorld)->Unit(benchmark::kMillisecond);

void BM_worldFileText(benchmark::State& state) {
  BigWorldFile& file = big();
  for (auto _ : state) {
    std::string text = db::worldFileText(file.world);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes.size()));
}
BENCHMARK(BM_worldFileText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
