// Timing vorn map's picture: the map's text and Graphviz's drawing of it
// as SVG on the large world of bench_world.h (four exits per location),
// at 3,000 locations and at the most the kit allows. The drawing's time
// and memory must grow with the lines, not with pairs of locations.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_world.h"
#include "database/world.h"
#include "vorn/map.h"

namespace {

void BM_mapSvg(benchmark::State& state) {
  db::World world = bench::bigWorld(static_cast<int>(state.range(0)));
  std::string dot = vorn::worldDot(world);
  for (auto _ : state) {
    std::string svg, reason;
    if (!vorn::renderDot(dot, "svg", svg, reason)) state.SkipWithError(reason.c_str());
    benchmark::DoNotOptimize(svg);
  }
}
BENCHMARK(BM_mapSvg)->Arg(3000)->Arg(db::kMaxLocations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
