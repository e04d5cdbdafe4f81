// Pictures that the kit did not write: PCX files made by ImageMagick,
// netpbm and Pillow in every layout they write. pcx2ppm's plain output
// must equal netpbm's pcxtoppm byte for byte, and the virtual adapter must
// show the picture in the file's colours (within the DAC's 6 bits).
// The tools come from tools/packages-test.txt (installed by tools/test).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/run_program.h"
#include "viewer/display/pcx_test_support.h"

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

ProgramRun run(const std::string& program, std::vector<std::string> args,
               const std::string& input = "", const std::string& dir = "") {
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
    "im = im.convert(mode) if mode != 'P' else im.convert('P', palette=Image.ADAPTIVE, "
    "colors=int(sys.argv[2]))\n"
    "out = io.BytesIO(); im.save(out, 'PCX'); sys.stdout.buffer.write(out.getvalue())\n";

// A photograph (ImageMagick's built-in rose) scaled to w x h with a
// little grain, as a camera's picture has: short runs and many bytes of
// 0C0h and more. `colours` 0 keeps its full colour.
std::string photograph(int w, int h, int colours) {
  std::vector<std::string> args = {
      "-seed",      "7",   "rose:",  "-resize", std::to_string(w) + "x" + std::to_string(h) + "!",
      "-attenuate", "0.2", "+noise", "Gaussian"};
  if (colours) args.insert(args.end(), {"-colors", std::to_string(colours)});
  args.push_back("ppm:-");
  return run("/usr/bin/convert", args).out;
}

std::vector<Maker> makers() {
  std::string photo = photograph(400, 300, 0), photo256 = photograph(400, 300, 256);
  std::string c16 = makePpm(640, 480, 16), c8 = makePpm(640, 350, 8), c4 = makePpm(320, 200, 4);
  std::string c256 = makePpm(320, 200, 200), odd = makePpm(333, 21, 5),
              wide = makePpm(800, 600, 180);
  std::string pbm = makePbm(640, 480), pbmOdd = makePbm(723, 9);
  // Rows of 18,000 bytes: longer than the blocks pcx2ppm writes in.
  std::string longRows = makePpm(6000, 4, 16);
  return {
      {"netpbm 16 colours, 4 planes", "/usr/bin/ppmtopcx", {}, c16, 640, true},
      {"netpbm 8 colours, 3 planes", "/usr/bin/ppmtopcx", {}, c8, 640, false},
      {"netpbm 4 colours packed, 2 bits", "/usr/bin/ppmtopcx", {"-packed"}, c4, 320, false},
      {"netpbm 16 colours packed, 4 bits", "/usr/bin/ppmtopcx", {"-packed"}, c16, -1, false},
      {"netpbm 2 planes", "/usr/bin/ppmtopcx", {"-planes=2"}, c4, -1, false},
      {"netpbm 256 colours", "/usr/bin/ppmtopcx", {"-8bit"}, c256, 320, true},
      {"netpbm 8 bits, 800x600", "/usr/bin/ppmtopcx", {}, wide, 800, true},
      {"netpbm 24 bits", "/usr/bin/ppmtopcx", {"-24bit"}, c4, -1, false},
      {"netpbm 24 bits, rows longer than an output block",
       "/usr/bin/ppmtopcx",
       {"-24bit"},
       longRows,
       -1,
       false},
      {"netpbm odd width, odd bytes per line", "/usr/bin/ppmtopcx", {}, odd, -1, false},
      {"netpbm window not at 0,0", "/usr/bin/ppmtopcx", {"-xpos=5", "-ypos=7"}, odd, -1, false},
      {"netpbm 1 bit from a bitmap", "/usr/bin/ppmtopcx", {}, pbm, 640, true},
      {"netpbm 1 bit, odd width", "/usr/bin/ppmtopcx", {}, pbmOdd, -1, false},
      {"imagemagick 24 bits", "/usr/bin/convert", {"ppm:-", "pcx:-"}, c4, -1, false},
      {"imagemagick 256 colours",
       "/usr/bin/convert",
       {"ppm:-", "-type", "Palette", "pcx:-"},
       c256,
       320,
       true},
      {"imagemagick 1 bit with a palette after it",
       "/usr/bin/convert",
       {"pbm:-", "-type", "PaletteMatte", "pcx:-"},
       pbm,
       640,
       true},
      {"imagemagick 1 bit 640x350",
       "/usr/bin/convert",
       {"ppm:-", "-monochrome", "-type", "PaletteMatte", "pcx:-"},
       c8,
       640,
       false},
      {"imagemagick 24 bits 640x350 (drawn as 16 colours: refused)",
       "/usr/bin/convert",
       {"ppm:-", "-monochrome", "pcx:-"},
       c8,
       -1,
       false},
      {"pillow 1 bit", kPil, {"-c", kPilScript, "1"}, pbm, 640, false},
      {"pillow grey", kPil, {"-c", kPilScript, "L"}, c256, 320, true},
      {"pillow palette", kPil, {"-c", kPilScript, "P", "64"}, wide, 800, true},
      {"pillow rgb", kPil, {"-c", kPilScript, "RGB"}, c4, -1, false},
      {"netpbm photograph, 256 colours", "/usr/bin/ppmtopcx", {"-8bit"}, photo256, -1, false},
      {"netpbm photograph, 24 bits", "/usr/bin/ppmtopcx", {"-24bit"}, photo, -1, false},
      {"imagemagick photograph, 256 colours",
       "/usr/bin/convert",
       {"ppm:-", "-type", "Palette", "pcx:-"},
       photo256,
       -1,
       false},
      {"imagemagick photograph, 24 bits", "/usr/bin/convert", {"ppm:-", "pcx:-"}, photo, -1, false},
  };
}

// The pixels of a P6 file, or empty.
bool parsePpm(const std::string& ppm, int* w, int* h, std::string* pixels) {
  int maxval = 0, used = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", w, h, &maxval, &used) != 3 || maxval != 255)
    return false;
  *pixels = ppm.substr(static_cast<size_t>(used) + 1);
  return pixels->size() == static_cast<size_t>(*w) * *h * 3;
}

TEST(ThirdPartyPictures, Pcx2ppmEqualsPcxtoppmAndTheAdapterShowsThem) {
  for (const char* tool : {"/usr/bin/ppmtopcx", "/usr/bin/pcxtoppm", "/usr/bin/convert", kPil})
    ASSERT_TRUE(exists(tool)) << tool
                              << " missing: run tools/test (installs tools/packages-test.txt)";
  ASSERT_EQ(run(kPil, {"-c", "import PIL"}).status, 0) << "python3-pil missing";
  testing_support::TempFolder temp;
  const std::string& dir = temp.path;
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

// ImageMagick writes uncompressed pictures (encoding 0) when asked;
// netpbm refuses them, so each is compared with netpbm's reading of the
// same picture written run-length encoded.
TEST(ThirdPartyPictures, UncompressedPicturesReadAsTheirCompressedForm) {
  testing_support::TempFolder temp;
  const std::string& dir = temp.path;
  std::string pcx2ppm = testing_support::kitProgram("pcx2ppm");
  struct Case {
    const char* name;
    std::string ppm;
    std::vector<std::string> type;
  };
  const Case cases[] = {
      {"256 colours", photograph(123, 45, 256), {"-type", "Palette"}},
      {"24 bits", photograph(123, 45, 0), {"-type", "TrueColor"}},
      {"1 bit", makePbm(77, 9), {"-type", "PaletteMatte"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> plainArgs = {"-"};
    plainArgs.insert(plainArgs.end(), c.type.begin(), c.type.end());
    std::vector<std::string> packedArgs = plainArgs;
    plainArgs.insert(plainArgs.end(), {"-compress", "None", "pcx:-"});
    packedArgs.push_back("pcx:-");
    ProgramRun plain = run("/usr/bin/convert", plainArgs, c.ppm);
    ProgramRun packed = run("/usr/bin/convert", packedArgs, c.ppm);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(packed.status, 0) << packed.err;
    ASSERT_EQ(plain.out[2], 0) << "ImageMagick wrote it compressed";
    testing_support::writeFile(dir + "/plain.pcx", plain.out);
    testing_support::writeFile(dir + "/packed.pcx", packed.out);
    ProgramRun theirs = run("/usr/bin/pcxtoppm", {"packed.pcx"}, "", dir);
    ASSERT_EQ(theirs.status, 0) << theirs.err;
    ProgramRun ours = run(pcx2ppm, {"plain.pcx"}, "", dir);
    ASSERT_EQ(ours.status, 0) << ours.err;
    EXPECT_TRUE(ours.out == theirs.out)
        << "pcx2ppm of the plain picture and pcxtoppm of the packed one differ";
  }
}

// Each refused header is reported with its own cause, in the plain and in
// the --screen path alike.
TEST(ThirdPartyPictures, Pcx2ppmNamesTheCauseOfARefusal) {
  using display_testing::PcxSpec;
  testing_support::TempFolder temp;
  const std::string& dir = temp.path;
  std::string pcx2ppm = testing_support::kitProgram("pcx2ppm");
  auto spec = [](int w, int h, uint8_t bits, uint8_t planes, uint16_t bpl) {
    PcxSpec s;
    s.xMax = static_cast<uint16_t>(w - 1);
    s.yMax = static_cast<uint16_t>(h - 1);
    s.hRes = 320;
    s.vRes = 200;
    s.bitsPerPixel = bits;
    s.planes = planes;
    s.bytesPerLine = bpl;
    return s;
  };
  PcxSpec planes0 = spec(320, 200, 8, 0, 320), planes9 = spec(320, 200, 8, 9, 320);
  PcxSpec bits3 = spec(320, 200, 3, 1, 320), encoding2 = spec(320, 200, 8, 1, 320);
  encoding2.encoding = 2;
  PcxSpec bpl0 = spec(320, 200, 8, 1, 0);
  bpl0.keepZeroBytesPerLine = true;
  PcxSpec bplShort = spec(320, 200, 8, 1, 100);
  PcxSpec reversed = spec(320, 200, 8, 1, 320);
  reversed.xMin = 400;
  const struct {
    const char* name;
    PcxSpec header;
    const char* reason;
  } cases[] = {
      {"planes 0", planes0, "planos o bits por pixel no admitidos"},
      {"planes 9", planes9, "planos o bits por pixel no admitidos"},
      {"3 bits per pixel", bits3, "planos o bits por pixel no admitidos"},
      {"encoding 2", encoding2, "codificacion no admitida"},
      {"bytes per line 0", bpl0, "los bytes por linea no bastan para el ancho"},
      {"bytes per line short of the width", bplShort,
       "los bytes por linea no bastan para el ancho"},
      {"reversed window", reversed, "la ventana de la imagen esta vacia o invertida"},
  };
  std::string data(64000, '\x01');
  std::string palette = display_testing::palette256(12, std::vector<uint8_t>(768, 0x10));
  for (const auto& c : cases) {
    testing_support::writeFile(dir + "/picture.pcx",
                               display_testing::pcxHeader(c.header) + data + palette);
    for (bool screen : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (screen ? ", --screen" : ""));
      std::vector<std::string> args = {"picture.pcx"};
      if (screen) args.insert(args.begin(), "--screen");
      ProgramRun r = run(pcx2ppm, args, "", dir);
      EXPECT_EQ(r.status, 1);
      EXPECT_TRUE(r.out.empty());
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
  }
}

// A camera's 24-bit picture is tens of megabytes; pcx2ppm goes through it
// a piece at a time, so a file far beyond what a display type needs is
// read (here 40 MB, most of it a sparse tail after the rows).
TEST(ThirdPartyPictures, Pcx2ppmReadsLargePicturesAPieceAtATime) {
  display_testing::PcxSpec s;
  s.xMax = 3;
  s.yMax = 1;
  s.planes = 3;
  s.bytesPerLine = 4;
  std::string rows;
  for (int i = 0; i < 24; ++i) rows += static_cast<char>(i + 1);
  testing_support::TempFolder temp;
  const std::string& dir = temp.path;
  std::string path = dir + "/grande.pcx";
  testing_support::writeFile(path, display_testing::pcxHeader(s) + rows);
  ASSERT_EQ(truncate(path.c_str(), 40l << 20), 0);
  ProgramRun r = run(testing_support::kitProgram("pcx2ppm"), {"grande.pcx"}, "", dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // Red, green and blue from the three planes of each line.
  std::string expected = "P6\n4 2\n255\n";
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      for (int p = 0; p < 3; ++p) expected += static_cast<char>(y * 12 + p * 4 + x + 1);
  EXPECT_TRUE(r.out == expected);
}

TEST(ThirdPartyPictures, Pcx2ppmRefusesWhatItCannotRead) {
  testing_support::TempFolder temp;
  const std::string& dir = temp.path;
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
