// Pictures that the kit did not write: PCX files made by ImageMagick,
// netpbm and Pillow in every layout they write. pcx2ppm's plain output
// must equal netpbm's pcxtoppm byte for byte, and the virtual adapter must
// show the picture in the file's colours (within the DAC's 6 bits).
// The tools come from tools/packages-test.txt (installed by tools/test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/run_program.h"

namespace {

using testing_support::ProgramRun;
using testing_support::ProgramSetup;

// A PPM (P6) with `colours` colours in bands, so runs and plane patterns vary.
std::string makePpm(int w, int h, int colours) {
  std::string out = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int c = ((x / 7) + (y / 5) * 3 + (x * y) % 3) % colours;
      out += static_cast<char>((c * 97 + 13) & 0xFF);
      out += static_cast<char>((c * 53 + 200) & 0xFF);
      out += static_cast<char>((c * 151 + 7) & 0xFF);
    }
  return out;
}

// A PBM (P4) checkerboard.
std::string makePbm(int w, int h) {
  std::string out = "P4\n" + std::to_string(w) + " " + std::to_string(h) + "\n";
  int perRow = (w + 7) / 8;
  for (int y = 0; y < h; ++y)
    for (int b = 0; b < perRow; ++b) out += static_cast<char>(((y / 3) & 1) ? 0xCC : 0x33);
  return out;
}

ProgramRun run(const std::string& program, std::vector<std::string> args, const std::string& input = "",
               const std::string& dir = "") {
  ProgramSetup s;
  s.program = program;
  s.args = std::move(args);
  s.input = input;
  s.workDir = dir;
  s.timeoutSeconds = 60;
  return testing_support::runProgram(s);
}

bool exists(const std::string& path) { return std::system(("test -x " + path).c_str()) == 0; }

struct Maker {
  const char* name;
  std::string program;
  std::vector<std::string> args;
  std::string input;
  // What the virtual adapter shows for it: -1 nothing (the layer refuses
  // or no type fits), otherwise the mode's width; `close` when the colours
  // must be the file's own within the DAC's precision.
  int screenWidth;
  bool close;
};

const char* kPil = "/usr/bin/python3";
const char* kPilScript =
    "import sys, io\n"
    "from PIL import Image\n"
    "im = Image.open(io.BytesIO(sys.stdin.buffer.read()))\n"
    "mode = sys.argv[1]\n"
    "im = im.convert(mode) if mode != 'P' else im.convert('P', palette=Image.ADAPTIVE, colors=int(sys.argv[2]))\n"
    "out = io.BytesIO(); im.save(out, 'PCX'); sys.stdout.buffer.write(out.getvalue())\n";

std::vector<Maker> makers() {
  std::string c16 = makePpm(640, 480, 16), c8 = makePpm(640, 350, 8), c4 = makePpm(320, 200, 4);
  std::string c256 = makePpm(320, 200, 200), odd = makePpm(333, 21, 5), wide = makePpm(800, 600, 180);
  std::string pbm = makePbm(640, 480), pbmOdd = makePbm(723, 9);
  return {
      {"netpbm 16 colours, 4 planes", "/usr/bin/ppmtopcx", {}, c16, 640, true},
      {"netpbm 8 colours, 3 planes", "/usr/bin/ppmtopcx", {}, c8, 640, false},
      {"netpbm 4 colours packed, 2 bits", "/usr/bin/ppmtopcx", {"-packed"}, c4, 320, false},
      {"netpbm 16 colours packed, 4 bits", "/usr/bin/ppmtopcx", {"-packed"}, c16, -1, false},
      {"netpbm 2 planes", "/usr/bin/ppmtopcx", {"-planes=2"}, c4, -1, false},
      {"netpbm 256 colours", "/usr/bin/ppmtopcx", {"-8bit"}, c256, 320, true},
      {"netpbm 8 bits, 800x600", "/usr/bin/ppmtopcx", {}, wide, 800, true},
      {"netpbm 24 bits", "/usr/bin/ppmtopcx", {"-24bit"}, c4, -1, false},
      {"netpbm odd width, odd bytes per line", "/usr/bin/ppmtopcx", {}, odd, -1, false},
      {"netpbm window not at 0,0", "/usr/bin/ppmtopcx", {"-xpos=5", "-ypos=7"}, odd, -1, false},
      {"netpbm 1 bit from a bitmap", "/usr/bin/ppmtopcx", {}, pbm, 640, true},
      {"netpbm 1 bit, odd width", "/usr/bin/ppmtopcx", {}, pbmOdd, -1, false},
      {"imagemagick 24 bits", "/usr/bin/convert", {"ppm:-", "pcx:-"}, c4, -1, false},
      {"imagemagick 256 colours", "/usr/bin/convert", {"ppm:-", "-type", "Palette", "pcx:-"}, c256, 320, true},
      {"imagemagick 1 bit with a palette after it", "/usr/bin/convert", {"pbm:-", "-type", "PaletteMatte", "pcx:-"},
       pbm, 640, true},
      {"imagemagick 1 bit 640x350", "/usr/bin/convert", {"ppm:-", "-monochrome", "-type", "PaletteMatte", "pcx:-"},
       c8, 640, false},
      {"imagemagick 24 bits 640x350 (drawn as 16 colours: refused)", "/usr/bin/convert",
       {"ppm:-", "-monochrome", "pcx:-"}, c8, -1, false},
      {"pillow 1 bit", kPil, {"-c", kPilScript, "1"}, pbm, 640, false},
      {"pillow grey", kPil, {"-c", kPilScript, "L"}, c256, 320, true},
      {"pillow palette", kPil, {"-c", kPilScript, "P", "64"}, wide, 800, true},
      {"pillow rgb", kPil, {"-c", kPilScript, "RGB"}, c4, -1, false},
  };
}

// The pixels of a P6 file, or empty.
bool parsePpm(const std::string& ppm, int* w, int* h, std::string* pixels) {
  int maxval = 0, used = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", w, h, &maxval, &used) != 3 || maxval != 255) return false;
  *pixels = ppm.substr(static_cast<size_t>(used) + 1);
  return pixels->size() == static_cast<size_t>(*w) * *h * 3;
}

TEST(ThirdPartyPictures, Pcx2ppmEqualsPcxtoppmAndTheAdapterShowsThem) {
  for (const char* tool : {"/usr/bin/ppmtopcx", "/usr/bin/pcxtoppm", "/usr/bin/convert", kPil})
    ASSERT_TRUE(exists(tool)) << tool << " missing: run tools/test (installs tools/packages-test.txt)";
  ASSERT_EQ(run(kPil, {"-c", "import PIL"}).status, 0) << "python3-pil missing";
  std::string dir = testing_support::makeTempFolder();
  std::string pcx2ppm = testing_support::kitProgram("pcx2ppm");
  for (const Maker& m : makers()) {
    SCOPED_TRACE(m.name);
    ProgramRun made = run(m.program, m.args, m.input);
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_GT(made.out.size(), 128u);
    testing_support::writeFile(dir + "/picture.pcx", made.out);

    ProgramRun theirs = run("/usr/bin/pcxtoppm", {"picture.pcx"}, "", dir);
    ASSERT_EQ(theirs.status, 0) << theirs.err;
    ProgramRun ours = run(pcx2ppm, {"picture.pcx"}, "", dir);
    ASSERT_EQ(ours.status, 0) << ours.err;
    EXPECT_TRUE(ours.out == theirs.out) << "pcx2ppm and pcxtoppm differ";

    ProgramRun screen = run(pcx2ppm, {"--screen", "picture.pcx"}, "", dir);
    if (m.screenWidth < 0) {
      EXPECT_EQ(screen.status, 1);
      EXPECT_TRUE(screen.out.empty());
      EXPECT_EQ(screen.err.find('\n'), screen.err.size() - 1) << "one line: " << screen.err;
      continue;
    }
    ASSERT_EQ(screen.status, 0) << screen.err;
    int sw, sh, pw, ph;
    std::string shown, own;
    ASSERT_TRUE(parsePpm(screen.out, &sw, &sh, &shown));
    ASSERT_TRUE(parsePpm(ours.out, &pw, &ph, &own));
    EXPECT_EQ(sw, m.screenWidth);
    if (!m.close) continue;
    // The picture sits at the top left corner in its own colours.
    int worst = 0;
    for (int y = 0; y < std::min(ph, sh); ++y)
      for (int x = 0; x < std::min(pw, sw); ++x)
        for (int c = 0; c < 3; ++c) {
          int a = static_cast<uint8_t>(shown[(static_cast<size_t>(y) * sw + x) * 3 + c]);
          int b = static_cast<uint8_t>(own[(static_cast<size_t>(y) * pw + x) * 3 + c]);
          worst = std::max(worst, std::abs(a - b));
        }
    EXPECT_LE(worst, 4) << "colours off by " << worst;
  }
}

TEST(ThirdPartyPictures, Pcx2ppmRefusesWhatItCannotRead) {
  std::string dir = testing_support::makeTempFolder();
  std::string pcx2ppm = testing_support::kitProgram("pcx2ppm");
  testing_support::writeFile(dir + "/text.pcx", "Esto no es una imagen.\n");
  std::string truncated = run("/usr/bin/ppmtopcx", {}, makePpm(64, 40, 16)).out;
  testing_support::writeFile(dir + "/short.pcx", truncated.substr(0, truncated.size() / 2));
  // A picture cut short is found out row by row: the rows before the cut
  // may have gone out already, as with pcxtoppm; the status tells.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool nothingWritten;
  };
  const Case cases[] = {
      {"no file", {"nada.pcx"}, true},
      {"not a picture", {"text.pcx"}, true},
      {"cut in half", {"short.pcx"}, false},
      {"cut in half, on screen", {"--screen", "short.pcx"}, true},
      {"no arguments", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun r = run(pcx2ppm, c.args, "", dir);
    EXPECT_EQ(r.status, 1);
    if (c.nothingWritten) {
      EXPECT_TRUE(r.out.empty());
    }
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.rfind("pcx2ppm: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

}  // namespace
