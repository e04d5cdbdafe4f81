// Classification: every row of the rule table, the chip probes and the
// edge cases of the header.
#include "viewer/display/classify.h"

#include <gtest/gtest.h>

#include "platform/pc/testing/fake_machines.h"
#include "viewer/display/display_status.h"
#include "viewer/display/pcx_test_support.h"

namespace display {
namespace {

using display_testing::PcxSpec;
using platform::FakeKind;

// Checks which display type a PCX header leads to, with pictures built in memory and classified on
// fake machines that answer as a chosen video chip. Each table row goes through picture() to
// become bytes and is then classified on its machine, so a row names both the header and the
// hardware. One table lets the resolution fields decide alone, the next sets them against the
// window, and separate tests cover 16-bit wrap-around, rejected headers and the order of the chip
// probes.
struct Case {
  const char* name;
  FakeKind machine;
  uint16_t hRes, vRes;     // resolution fields
  uint16_t width, height;  // window 0..width-1 x 0..height-1 (0: an empty window at 0,0)
  uint8_t bits, planes;
  // A type 0..21, or the negative status when no rule fits.
  int16_t expected;
};

std::string picture(const Case& c) {
  PcxSpec s;
  s.hRes = c.hRes;
  s.vRes = c.vRes;
  // The header stores the last column and line, so 320 wide becomes 319. The guard keeps 0 from
  // wrapping to 65535; 0 and 1 therefore both give 0, and the window then counts as 1 x 1, a size
  // no rule takes.
  s.xMax = static_cast<uint16_t>(c.width ? c.width - 1 : 0);
  s.yMax = static_cast<uint16_t>(c.height ? c.height - 1 : 0);
  s.bitsPerPixel = c.bits;
  s.planes = c.planes;
  // Classification needs no data after the header: NotAPcxHeader passes a bare header and still
  // gets a type.
  return display_testing::pcxHeader(s) + std::string(16, '\0');
}

// The machine matters where a size has chip-specific types: 640x480 at 8 bits gives 20 on kV7, 17
// on kPar and 12 on kVga.
constexpr FakeKind kVga = FakeKind::kVga, kV7 = FakeKind::kVgaVideo7, kPar = FakeKind::kVgaParadise,
                   kTseng = FakeKind::kVgaTseng;

// The window stays at 0 here, so a type can only come from the resolution fields. Some rows pin
// down how loose the rules are: 320 wide ignores the height (240 still gives 0), 640x400 shares
// types 6 and 7 with 640x480, and 8 bits at 640x350 without a chip gives the same 11 as on a
// Tseng.
TEST(ClassifyPicture, EveryRowOfTheRuleTable) {
  const Case cases[] = {
      {"320 2 bits", kVga, 320, 200, 0, 0, 2, 1, 0},
      {"320 any height, 2 bits", kVga, 320, 240, 0, 0, 2, 1, 0},
      {"320 4 planes", kVga, 320, 200, 0, 0, 1, 4, 2},
      {"320 3 planes count as 4", kVga, 320, 200, 0, 0, 1, 3, 2},
      {"320 8 bits", kVga, 320, 200, 0, 0, 8, 1, 8},
      {"640x200 1 plane", kVga, 640, 200, 0, 0, 1, 1, 1},
      {"640x200 1 plane any bits", kVga, 640, 200, 0, 0, 8, 1, 1},
      {"640x200 4 planes", kVga, 640, 200, 0, 0, 1, 4, 3},
      {"640x350 1 plane 1 bit", kVga, 640, 350, 0, 0, 1, 1, 4},
      {"640x350 4 planes", kVga, 640, 350, 0, 0, 1, 4, 5},
      {"640x350 8 bits video7", kV7, 640, 350, 0, 0, 8, 1, 20},
      {"640x350 8 bits paradise", kPar, 640, 350, 0, 0, 8, 1, 17},
      {"640x350 8 bits tseng", kTseng, 640, 350, 0, 0, 8, 1, 11},
      {"640x350 8 bits no chip", kVga, 640, 350, 0, 0, 8, 1, 11},
      {"640x400 8 bits video7", kV7, 640, 400, 0, 0, 8, 1, 19},
      {"640x400 8 bits paradise", kPar, 640, 400, 0, 0, 8, 1, 16},
      {"640x400 8 bits tseng", kTseng, 640, 400, 0, 0, 8, 1, 12},
      {"640x400 1 plane 1 bit", kVga, 640, 400, 0, 0, 1, 1, 6},
      {"640x480 1 plane 1 bit", kVga, 640, 480, 0, 0, 1, 1, 6},
      {"640x400 4 planes", kVga, 640, 400, 0, 0, 1, 4, 7},
      {"640x480 4 planes", kVga, 640, 480, 0, 0, 1, 4, 7},
      {"640x480 8 bits video7", kV7, 640, 480, 0, 0, 8, 1, 20},
      {"640x480 8 bits paradise", kPar, 640, 480, 0, 0, 8, 1, 17},
      {"640x480 8 bits no chip", kVga, 640, 480, 0, 0, 8, 1, 12},
      {"720x348 any layout", kVga, 720, 348, 0, 0, 8, 1, 9},
      {"800x600 1 bit video7", kV7, 800, 600, 0, 0, 1, 1, 18},
      {"800x600 1 bit paradise", kPar, 800, 600, 0, 0, 1, 1, 15},
      {"800x600 1 bit other", kTseng, 800, 600, 0, 0, 1, 1, 10},
      {"800x600 4 planes video7", kV7, 800, 600, 0, 0, 1, 4, 18},
      {"800x600 4 planes paradise", kPar, 800, 600, 0, 0, 1, 4, 14},
      {"800x600 4 planes other", kVga, 800, 600, 0, 0, 1, 4, 10},
      {"800x600 8 bits video7", kV7, 800, 600, 0, 0, 8, 1, 21},
      {"800x600 8 bits paradise", kPar, 800, 600, 0, 0, 8, 1, 17},
      {"800x600 8 bits other", kTseng, 800, 600, 0, 0, 8, 1, 13},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, since all rows fail on the same line.
    SCOPED_TRACE(c.name);
    auto pc = platform::makeFakeMachine(c.machine);
    // EXPECT lets the remaining rows run after a mismatch.
    EXPECT_EQ(classifyPictureOn(*pc, picture(c)), c.expected);
  }
}

// The window counts only when the fields match no rule for the picture's layout, not just for its
// size. Fields 640x480 beat a 320x200 window at 4 planes (7, not 2), but at 2 bits 640x480 has no
// rule, so the same fields give way and the window yields 0.
TEST(ClassifyPicture, WindowDecidesWhenTheResolutionFieldsDoNot) {
  const Case cases[] = {
      {"fields 0, window 320x200 2 bits", kVga, 0, 0, 320, 200, 2, 1, 0},
      {"fields a dpi value", kVga, 100, 100, 640, 480, 1, 4, 7},
      {"fields 300 dpi, 256 colours on video7", kV7, 300, 300, 800, 600, 8, 1, 21},
      {"fields match first", kVga, 640, 480, 320, 200, 1, 4, 7},
      {"fields match no rule for the layout", kVga, 640, 480, 320, 200, 2, 1, 0},
      {"neither matches", kVga, 72, 72, 100, 100, 8, 1, kNoDisplayType},
      {"320 wide, 1 bit: no rule", kVga, 0, 0, 320, 200, 1, 1, kNoDisplayType},
      {"640x350 2 bits: no rule", kVga, 0, 0, 640, 350, 2, 1, kNoDisplayType},
      {"a 1x1 window", kVga, 0, 0, 1, 1, 8, 1, kNoDisplayType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pc = platform::makeFakeMachine(c.machine);
    EXPECT_EQ(classifyPictureOn(*pc, picture(c)), c.expected);
  }
}

TEST(ClassifyPicture, TheWindowSizeIsCountedInSixteenBitWords) {
  struct WindowCase {
    const char* name;
    uint16_t xMin, xMax, yMin, yMax;
    uint8_t bits;
    int16_t expected;
  } cases[] = {
      {"Xmin FFFFh, Xmax 318: 320 wide", 0xFFFF, 318, 0, 199, 2, 0},
      {"Ymin FFFEh, Ymax 477: 480 high", 0, 639, 0xFFFE, 477, 1, 6},
      {"a reversed window wraps to no type", 10, 9, 0, 199, 2, kNoDisplayType},
  };
  // One machine serves all rows, which differ only in their headers.
  auto pc = platform::makeFakeMachine(kVga);
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    PcxSpec s;
    s.xMin = c.xMin;
    s.xMax = c.xMax;
    s.yMin = c.yMin;
    s.yMax = c.yMax;
    s.bitsPerPixel = c.bits;
    s.planes = 1;
    EXPECT_EQ(classifyPictureOn(*pc, display_testing::pcxHeader(s) + std::string(16, '\0')),
              c.expected);
  }
}

TEST(ClassifyPicture, NotAPcxHeader) {
  auto pc = platform::makeFakeMachine(kVga);
  PcxSpec s;
  s.hRes = 320;
  s.vRes = 200;
  s.bitsPerPixel = 8;
  std::string good = display_testing::pcxHeader(s);
  EXPECT_EQ(classifyPictureOn(*pc, good), 8);
  // One byte under the 128 that a header needs; the same bytes in full gave type 8 just above.
  EXPECT_EQ(classifyPictureOn(*pc, good.substr(0, 127)), kNotPcx);
  std::string wrong = good;
  // Only the first byte changes, so the refusal can come from nothing but the check for 10.
  wrong[0] = 11;
  EXPECT_EQ(classifyPictureOn(*pc, wrong), kNotPcx);
  EXPECT_EQ(classifyPictureOn(*pc, ""), kNotPcx);
  // Plain text fails on both counts: it is 30 bytes long and does not start with 10.
  EXPECT_EQ(classifyPictureOn(*pc, "Esto es un archivo de texto.\r\n"), kNotPcx);
}

// Machines with a single chip come first to show that each probe works, then machines with several
// to show which probe wins.
TEST(ProbeSvgaChip, InTheirOrder) {
  EXPECT_EQ(probeSvgaChip(*platform::makeFakeMachine(kVga)), SvgaChip::kNone);
  EXPECT_EQ(probeSvgaChip(*platform::makeFakeMachine(kTseng)), SvgaChip::kTseng);
  EXPECT_EQ(probeSvgaChip(*platform::makeFakeMachine(kPar)), SvgaChip::kParadise);
  EXPECT_EQ(probeSvgaChip(*platform::makeFakeMachine(kV7)), SvgaChip::kVideo7);
  // A BIOS that answers as all three (the host's) is taken as Video7, and
  // a ROM with both names as Paradise.
  platform::MachineConfig all = platform::fakeConfig(kVga);
  all.chips = platform::kChipTseng | platform::kChipParadise | platform::kChipVideo7;
  EXPECT_EQ(probeSvgaChip(*platform::makeFakeMachine(all)), SvgaChip::kVideo7);
  all.chips = platform::kChipTseng | platform::kChipParadise;
  EXPECT_EQ(probeSvgaChip(*platform::makeFakeMachine(all)), SvgaChip::kParadise);
  // Nothing to probe on a CGA: no chip.
  EXPECT_EQ(probeSvgaChip(*platform::makeFakeMachine(FakeKind::kCgaAlone)), SvgaChip::kNone);
}

}  // namespace
}  // namespace display
