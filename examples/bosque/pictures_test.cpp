// The example's pictures on the distribution disk, as the viewer meets
// them: files written by netpbm's ppmtopcx, not by the kit. Each must be
// classified as the display type it was drawn for (on the host's virtual
// PC with its super-VGA BIOS, and on a plain VGA), must decode in pcx2ppm
// exactly as netpbm's own reader decodes it, and must look on the virtual
// adapter as it was drawn: every pixel in the file's colours (within the
// VGA DAC's six bits), the CGA picture in the colours its palette selector
// asks for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/pc/virtual_pc.h"
#include "platform/testing/run_program.h"
#include "viewer/display/classify.h"

namespace bosque_testing {
namespace {

namespace fs = std::filesystem;

// The distribution folder the build put the example in.
std::string distFolder() { return VORN_DIST_DIR; }
using testing_support::ProgramRun;
using Rgb = std::tuple<int, int, int>;

struct Picture {
  const char* file;
  int displayType;
  int width, height;  // the type's screen, which the picture fills
  int tolerance;      // per component, screen against the file's colours
};

const Picture kPictures[] = {
    {"claro.pcx", 8, 320, 200, 4},     // VGA 320 x 200 x 256: the DAC has 6 bits
    {"rio.pcx", 7, 640, 480, 4},       // VGA 640 x 480 x 16
    {"cabana.pcx", 5, 640, 350, 0},    // EGA 640 x 350 x 16, EGA colours only
    {"barranco.pcx", 2, 320, 200, 0},  // EGA 320 x 200 x 16
    {"cueva.pcx", 0, 320, 200, 0},     // CGA 320 x 200 x 4
    {"aldea.pcx", 6, 640, 480, 0},     // VGA 640 x 480, two colours
};

// What the CGA shows for the colours cueva.pcx was drawn with: palette 1
// at low intensity (selector 2, from the red of colour 1) on black.
const std::map<Rgb, Rgb> kCgaShows = {
    {{0, 0, 0}, {0, 0, 0}},
    {{85, 170, 170}, {0, 170, 170}},
    {{170, 0, 170}, {170, 0, 170}},
    {{170, 170, 170}, {170, 170, 170}},
};

struct Ppm {
  int width = 0, height = 0;
  std::string pixels;
  Rgb at(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {static_cast<unsigned char>(pixels[i]), static_cast<unsigned char>(pixels[i + 1]),
            static_cast<unsigned char>(pixels[i + 2])};
  }
};

bool parsePpm(const std::string& bytes, Ppm* out) {
  int maxval = 0, used = 0;
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &out->width, &out->height, &maxval, &used) != 3 ||
      maxval != 255)
    return false;
  out->pixels = bytes.substr(static_cast<std::size_t>(used) + 1);
  return out->pixels.size() == static_cast<std::size_t>(out->width) * out->height * 3;
}

ProgramRun runTool(const std::string& program, const std::vector<std::string>& args) {
  testing_support::ProgramSetup setup;
  setup.program = program;
  setup.args = args;
  setup.workDir = distFolder();
  return testing_support::runProgram(setup);
}

std::string path(const Picture& p) { return distFolder() + "/" + p.file; }

TEST(BosquePicturesTest, EachIsTheDisplayTypeItWasDrawnFor) {
  platform::MachineConfig host;
  host.chips = platform::kChipTseng | platform::kChipParadise | platform::kChipVideo7;
  platform::MachineConfig plainVga;
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.file);
    std::string bytes = testing_support::readFile(path(p));
    ASSERT_GT(bytes.size(), 128u);
    // Small enough for a diskette's worth of pictures.
    EXPECT_LT(bytes.size(), 100u * 1024u);
    for (const platform::MachineConfig* config : {&host, &plainVga}) {
      platform::VirtualPc pc(*config);
      EXPECT_EQ(display::classifyPictureOn(pc, bytes), p.displayType);
    }
  }
}

TEST(BosquePicturesTest, Pcx2ppmReadsThemAsNetpbmDoes) {
  const std::string pcxtoppm = "/usr/bin/pcxtoppm";
  ASSERT_TRUE(fs::exists(pcxtoppm))
      << "netpbm missing: run tools/test (installs tools/packages-test.txt)";
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.file);
    ProgramRun ours = runTool(testing_support::kitProgram("pcx2ppm"), {p.file});
    ProgramRun theirs = runTool(pcxtoppm, {p.file});
    ASSERT_EQ(ours.status, 0) << ours.err;
    ASSERT_EQ(theirs.status, 0) << theirs.err;
    Ppm picture;
    ASSERT_TRUE(parsePpm(ours.out, &picture));
    EXPECT_EQ(picture.width, p.width);
    EXPECT_EQ(picture.height, p.height);
    // Compared as a flag so that a mismatch does not print two pictures.
    EXPECT_TRUE(ours.out == theirs.out) << "pcx2ppm and pcxtoppm differ";
  }
}

TEST(BosquePicturesTest, TheAdapterShowsThemAsDrawn) {
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.file);
    ProgramRun drawn = runTool(testing_support::kitProgram("pcx2ppm"), {p.file});
    ProgramRun shown = runTool(testing_support::kitProgram("pcx2ppm"), {"--screen", p.file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    Ppm file, screen;
    ASSERT_TRUE(parsePpm(drawn.out, &file));
    ASSERT_TRUE(parsePpm(shown.out, &screen));
    ASSERT_EQ(screen.width, p.width);
    ASSERT_EQ(screen.height, p.height);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        Rgb want = file.at(x, y);
        if (p.displayType == 0) {
          auto mapped = kCgaShows.find(want);
          ASSERT_NE(mapped, kCgaShows.end()) << "a colour the picture was not drawn with";
          want = mapped->second;
        }
        Rgb got = screen.at(x, y);
        bool close = std::abs(std::get<0>(got) - std::get<0>(want)) <= p.tolerance &&
                     std::abs(std::get<1>(got) - std::get<1>(want)) <= p.tolerance &&
                     std::abs(std::get<2>(got) - std::get<2>(want)) <= p.tolerance;
        if (!close && wrong++ == 0) first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    EXPECT_EQ(wrong, 0) << "pixels off, the first at " << first;
  }
}

}  // namespace
}  // namespace bosque_testing
