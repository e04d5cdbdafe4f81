// Speed of the display layer's work for one picture: classification,
// palette and decoding, for 800x600x256, 640x480x16 and 320x200x4, on a
// virtual VGA. Pictures are made in memory, once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/pc/virtual_pc.h"
#include "viewer/display/display_layer.h"
#include "viewer/display/pcx_test_support.h"

namespace {

using display_testing::PcxSpec;

// Joins header, run-encoded rows and, for 8 bits only, the 256-colour palette, which has to come
// last.
std::string makePicture(int w, int h, uint8_t bits, uint8_t planes) {
  PcxSpec s;
  s.xMax = static_cast<uint16_t>(w - 1);
  s.yMax = static_cast<uint16_t>(h - 1);
  s.hRes = static_cast<uint16_t>(w);
  s.vRes = static_cast<uint16_t>(h);
  s.bitsPerPixel = bits;
  s.planes = planes;
  for (int i = 0; i < 48; ++i) s.palette16[i] = static_cast<uint8_t>(i * 5);
  std::string out = display_testing::pcxHeader(s);
  // Reads the fields set above, so it must follow them; it gives the length of one plane's row.
  size_t bpl = display_testing::bytesPerLineOf(s);
  std::vector<uint8_t> raw(bpl * planes * h);
  // The bytes start 0, 1, 2, 0, 4, 42 and wrap at 256. Neighbours are seldom equal, so long runs
  // do not form and the decoder gets little help from them.
  for (size_t i = 0; i < raw.size(); ++i)
    raw[i] = static_cast<uint8_t>((i / 5) * 37 + (i % 3 == 0 ? 0 : i));
  out += display_testing::encodeRuns(raw);
  if (bits == 8) {
    std::vector<uint8_t> pal(768);
    for (int i = 0; i < 768; ++i) pal[i] = static_cast<uint8_t>(i);
    out += display_testing::palette256(12, pal);
  }
  return out;
}

// The picture is made before the loop, so only the display work is timed. The type found by
// classification drives both the mode and the palette reading, hence the order of the calls.
void showPicture(benchmark::State& state, int w, int h, uint8_t bits, uint8_t planes) {
  std::string file = makePicture(w, h, bits, planes);
  platform::VirtualPc pc(platform::terminalMachineConfig(25));
  display::useMachine(&pc);
  uint8_t palette[display::kPaletteBufferSize];
  for (auto _ : state) {
    int16_t type = display::classifyPicture(file);
    display::selectDisplayType(type);
    display::setDisplayMode(1);
    display::readPicturePalette(palette, file, type);
    display::applyPalette(palette);
    benchmark::DoNotOptimize(display::drawPicture(file, 0, 0, 0));
  }
  // Counts encoded file bytes, not pixels, so rates of different pictures are not pixel rates.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file.size()));
  // pc ends with this function, so the display layer must let go of it first.
  display::useMachine(nullptr);
}

void BM_800x600x256(benchmark::State& s) { showPicture(s, 800, 600, 8, 1); }
void BM_640x480x16(benchmark::State& s) { showPicture(s, 640, 480, 1, 4); }
void BM_320x200x4(benchmark::State& s) { showPicture(s, 320, 200, 2, 1); }
BENCHMARK(BM_800x600x256);
BENCHMARK(BM_640x480x16);
BENCHMARK(BM_320x200x4);

}  // namespace

BENCHMARK_MAIN();
