// Timing vorn map: the DOT of the largest world (32767 locations, most of
// which no exit reaches, each with four exits among the first 98), the
// text map of it, and a 3000-location world with four exits each drawn as
// SVG by Graphviz's library.
#include <benchmark/benchmark.h>

#include <string>

#include "database/world.h"
#include "vorn/map.h"
#include "vorn/map_text.h"

namespace {

constexpr int kLargestWorld = 32767;
constexpr int kExitTargets = 98;  // two digits: the most an exit can name

std::string twoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// Every location has four exits to locations among 1..98, spread so that
// the first 98 are a tangle of passages and the rest are reached by none.
db::World fourExitWorld(int count) {
  db::World w;
  w.finished = 1;
  w.locationCount = count;
  db::makeLocationTable(w, count);
  for (int l = 1; l <= count; ++l) {
    std::string code;
    for (int d = 0; d < 4; ++d) code += twoDigits((l * 7 + d * 13) % kExitTargets + 1);
    w.locations[static_cast<std::size_t>(l)] = {"Una sala del laberinto de prueba", code, "", "$"};
  }
  return w;
}

void BM_dotOfTheLargestWorld(benchmark::State& state) {
  db::World w = fourExitWorld(kLargestWorld);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = vorn::worldDot(w).size();
  state.counters["dot_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_dotOfTheLargestWorld)->Unit(benchmark::kMillisecond);

void BM_textMapOfTheLargestWorld(benchmark::State& state) {
  db::World w = fourExitWorld(kLargestWorld);
  std::size_t lines = 0;
  for (auto _ : state) lines = vorn::textMap(w, vorn::MapGlyphs::kAscii).size();
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_textMapOfTheLargestWorld)->Unit(benchmark::kMillisecond);

void BM_svgOf3000Locations(benchmark::State& state) {
  db::World w = fourExitWorld(3000);
  for (auto _ : state) {
    std::string svg, reason;
    if (!vorn::renderDot(vorn::worldDot(w), "svg", svg, reason)) state.SkipWithError("no SVG");
  }
}
BENCHMARK(BM_svgOf3000Locations)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
