// Timing the PCX path of the viewer on the virtual PC, one picture per
// palette kind at the largest size of that kind, and a 256-colour
// photograph: classification, selecting the type, the graphics mode,
// reading and applying the palette, decoding and drawing the whole
// picture, and back to text mode. Once from the
// file's bytes in memory and once from the file, as the viewer does it
// (three reads of the file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/pcx_writer.h"
#include "platform/pc/virtual_pc.h"
#include "platform/testing/run_program.h"
#include "viewer/display/display_layer.h"
#include "viewer/display/display_types.h"

namespace {

struct PcxCase {
  const char* name;
  int width, height, bits, planes;
  uint8_t chips;            // the super-VGA chip of the machine
  int expectedType;         // the display type the picture must get
  bool photograph = false;  // a photograph's short runs, not a drawing's
};

constexpr PcxCase kCases[] = {
    {"vga256_800x600", 800, 600, 8, 1, platform::kChipTseng, 13},
    {"vga16_800x600", 800, 600, 1, 4, platform::kChipTseng, 10},
    {"ega16_640x350", 640, 350, 1, 4, 0, 5},
    {"cga4_320x200", 320, 200, 2, 1, 0, 0},
    {"cga2_640x200", 640, 200, 1, 1, 0, 1},
    {"none_800x600x2", 800, 600, 1, 1, platform::kChipParadise, 15},
    {"photo256_800x600", 800, 600, 8, 1, platform::kChipTseng, 13, true},
};

std::string pictureFile(const PcxCase& c) {
  return bench::pcxFile(c.photograph ? bench::photographPicture(c.width, c.height)
                                     : bench::testPicture(c.width, c.height, c.bits, c.planes));
}

// The scratch folder the picture files lie in (the current folder while
// the benchmarks run).
struct Folder {
  testing_support::TempFolder temp;
  const std::string& path = temp.path;
  Folder() { std::filesystem::current_path(path); }
  ~Folder() { std::filesystem::current_path("/"); }
};

// One whole showing; false (with the state's error set) when a step fails
// or the picture gets another display type than expected.
template <typename Classify, typename Palette, typename Draw>
bool showOnce(benchmark::State& state, const PcxCase& c, Classify classify, Palette readPalette,
              Draw draw) {
  int16_t type = classify();
  if (type != c.expectedType) {
    state.SkipWithError(("display type " + std::to_string(type)).c_str());
    return false;
  }
  uint8_t palette[display::kPaletteBufferSize] = {};
  bool ok = display::selectDisplayType(type) == display::kOk &&
            display::setDisplayMode(1) == display::kOk &&
            readPalette(palette, type) == display::kOk;
  if (ok && display::displayType(type)->palette != display::PaletteKind::kNone)
    ok = display::applyPalette(palette) == display::kOk;
  ok = ok && draw() == display::kOk && display::setDisplayMode(0) == display::kOk;
  if (!ok) state.SkipWithError("a step of the showing failed");
  return ok;
}

platform::MachineConfig machineFor(const PcxCase& c) {
  platform::MachineConfig config;
  config.chips = c.chips;
  return config;
}

void BM_pcxFromMemory(benchmark::State& state) {
  const PcxCase& c = kCases[state.range(0)];
  state.SetLabel(c.name);
  std::string bytes = pictureFile(c);
  platform::VirtualPc pc(machineFor(c));
  display::useMachine(&pc);
  for (auto _ : state) {
    bool ok = showOnce(
        state, c, [&] { return display::classifyPicture(bytes); },
        [&](uint8_t* p, int type) { return display::readPicturePalette(p, bytes, type); },
        [&] { return display::drawPicture(bytes, 0, 0, 0); });
    if (!ok) break;
  }
  display::useMachine(nullptr);
  state.SetItemsProcessed(state.iterations() * c.width * c.height);
}
BENCHMARK(BM_pcxFromMemory)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMicrosecond);

void BM_pcxFromFile(benchmark::State& state) {
  const PcxCase& c = kCases[state.range(0)];
  state.SetLabel(c.name);
  Folder folder;
  const std::string name = "dibujo.pcx";
  testing_support::writeFile(name, pictureFile(c));
  platform::VirtualPc pc(machineFor(c));
  display::useMachine(&pc);
  for (auto _ : state) {
    bool ok = showOnce(
        state, c, [&] { return display::classifyFile(name); },
        [&](uint8_t* p, int type) { return display::readFilePalette(p, name, type); },
        [&] { return display::drawFile(name, 0, 0, 0); });
    if (!ok) break;
  }
  display::useMachine(nullptr);
  state.SetItemsProcessed(state.iterations() * c.width * c.height);
}
BENCHMARK(BM_pcxFromFile)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
