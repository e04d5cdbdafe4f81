// Timing vorn solve's search: the example bosque to its shortest solution
// and through every reachable state (the dead ends decided), and a search
// cut at a fixed number of states on the large generated world of
// bench_world.h (50 objects, all 51 command slots, values set by their
// programs), with states per second and the bytes each state costs.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_world.h"
#include "database/game_file.h"
#include "vorn/solve.h"

namespace {

db::World bosque() {
  db::World w;
  db::FileResult r =
      db::loadWorld(std::string(VORN_DIST_DIR) + "/bosque", w, db::LoadMode::kPlayer);
  if (!r.ok) w = db::World{};
  return w;
}

void report(benchmark::State& state, const vorn::Search& s) {
  state.counters["states"] = static_cast<double>(s.states);
  state.counters["states_per_s"] = benchmark::Counter(
      static_cast<double>(s.states), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes_per_state"] = static_cast<double>(s.bytes) / static_cast<double>(s.states);
  state.counters["orders"] = static_cast<double>(s.solution.size());
}

void BM_bosqueToSolution(benchmark::State& state) {
  db::World w = bosque();
  if (w.locations.empty()) {
    state.SkipWithError("bosque is not on the distribution disk");
    return;
  }
  vorn::Search s;
  for (auto _ : state)
    s = vorn::searchGame(w, vorn::kDefaultStateLimit, nullptr, vorn::SearchEnd::kSolution);
  report(state, s);
}
BENCHMARK(BM_bosqueToSolution)->Unit(benchmark::kMillisecond);

void BM_bosqueWhole(benchmark::State& state) {
  db::World w = bosque();
  if (w.locations.empty()) {
    state.SkipWithError("bosque is not on the distribution disk");
    return;
  }
  vorn::Search s;
  for (auto _ : state) s = vorn::searchGame(w, vorn::kDefaultStateLimit);
  report(state, s);
  state.counters["dead_ends"] = static_cast<double>(s.deadEnds);
}
BENCHMARK(BM_bosqueWhole)->Unit(benchmark::kSecond)->Iterations(1);

// The generated world has no end location: the search runs to its limit.
void BM_generatedWorld(benchmark::State& state) {
  db::World w = bench::bigWorld();
  vorn::Search s;
  for (auto _ : state) s = vorn::searchGame(w, static_cast<std::size_t>(state.range(0)));
  report(state, s);
}
BENCHMARK(BM_generatedWorld)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
