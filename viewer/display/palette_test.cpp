// Palettes: read in the form of each palette kind and programmed into the
// adapter as the real adapter held them.
#include "viewer/display/palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/pc/testing/fake_machines.h"
#include "viewer/display/display_status.h"
#include "viewer/display/pcx_test_support.h"

namespace display {
namespace {

using display_testing::PcxSpec;
using platform::FakeKind;

// Puts up to 48 bytes into the header palette and ignores the rest. Entries that are not given
// keep the default of PcxSpec.
std::string withHeaderPalette(const std::vector<uint8_t>& rgb, uint8_t version = 5) {
  PcxSpec s;
  s.version = version;
  for (size_t i = 0; i < rgb.size() && i < 48; ++i) s.palette16[i] = rgb[i];
  return display_testing::pcxHeader(s);
}

// The values wrap at 256, so neighbouring bytes differ and the whole range of a byte occurs: entry
// 37 is 259 - 256 = 3.
std::vector<uint8_t> ramp() {
  std::vector<uint8_t> v(768);
  for (int i = 0; i < 768; ++i) v[i] = static_cast<uint8_t>(i * 7);
  return v;
}

// Types 8 and 12 both take a 256-colour palette, so the two markers are tried through two types.
TEST(ReadPicturePalette, Vga256FromTheEndOfTheFile) {
  std::string file = withHeaderPalette({}) + display_testing::encodeRuns({1, 2, 3});
  uint8_t pal[768];
  std::memset(pal, 0xEE, sizeof pal);
  ASSERT_EQ(readPicturePalette(pal, file + display_testing::palette256(12, ramp()), 8), kOk);
  for (int i = 0; i < 768; ++i)
    ASSERT_EQ(pal[i], static_cast<uint8_t>(i * 7) >> 2) << i;  // whole buffer
  ASSERT_EQ(readPicturePalette(pal, file + display_testing::palette256(10, ramp()), 12), kOk);
  // The last byte is 249. Divided by 4 it would be 62, so this value shows that marker 10 skips
  // the division.
  EXPECT_EQ(pal[767], static_cast<uint8_t>(767 * 7));  // marker 10: as read
}

// Every file has a readable header, so the refusal is kNoPalette and not kNotPcx. The version 3
// file ends in a well-formed palette and is refused for its version alone; the trailing "z" shifts
// the marker one byte from where it is looked for.
TEST(ReadPicturePalette, Vga256Refused) {
  std::string body = display_testing::encodeRuns({1, 2, 3});
  uint8_t pal[768] = {};
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"version 3", withHeaderPalette({}, 3) + body + display_testing::palette256(12, ramp())},
      {"no marker", withHeaderPalette({}) + body + std::string(1, 0) + std::string(768, 'x')},
      {"marker misplaced",
       withHeaderPalette({}) + body + display_testing::palette256(12, ramp()) + "z"},
      {"short palette", withHeaderPalette({}) + std::string(1, 12) + std::string(700, 'x')},
      {"header only", withHeaderPalette({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readPicturePalette(pal, c.file, 13), kNoPalette);
  }
}

// One header serves all the palette kinds, so its entries are chosen to be telling in several of
// them. Entry 0 is background 1 for a CGA, yet black for an EGA because 10h has neither of the
// bits the EGA form keeps.
TEST(ReadPicturePalette, HeaderPaletteKinds) {
  std::vector<uint8_t> rgb(48, 0);
  auto set = [&rgb](int i, uint8_t r, uint8_t g, uint8_t b) {
    rgb[3 * i] = r;
    rgb[3 * i + 1] = g;
    rgb[3 * i + 2] = b;
  };
  set(0, 0x10, 0x00, 0x00);  // CGA background 1 in the high nibble; EGA black
  set(1, 0xAA, 0x00, 0x00);  // red: primary red
  set(2, 0x55, 0x55, 0x55);  // dark grey: the secondary bits
  set(3, 0xAA, 0x55, 0x00);  // brown
  set(4, 0xFF, 0xFF, 0xFF);
  set(5, 0x00, 0x00, 0xAA);
  std::string file = withHeaderPalette(rgb);
  uint8_t pal[768];

  // The marker fill lets the checks below tell a byte that was written from one that was left
  // alone.
  std::memset(pal, 0xEE, sizeof pal);
  ASSERT_EQ(readPicturePalette(pal, file, 5), kOk);  // EGA 16
  EXPECT_EQ(pal[0], 0x00);
  EXPECT_EQ(pal[1], 0x04);
  // 55h has bit 6 but not bit 3 in all three components, which leaves just the secondary bits:
  // 38h.
  EXPECT_EQ(pal[2], 0x38);
  EXPECT_EQ(pal[3], 0x14);
  EXPECT_EQ(pal[4], 0x3F);
  EXPECT_EQ(pal[5], 0x01);
  EXPECT_EQ(pal[16], 0x00);  // border
  EXPECT_EQ(pal[17], 0xEE);  // nothing beyond

  ASSERT_EQ(readPicturePalette(pal, file, 7), kOk);  // VGA 16
  EXPECT_EQ(pal[3], 0xAA >> 2);
  // Byte 12 is the red of colour 4, three bytes to each colour.
  EXPECT_EQ(pal[12], 0xFF >> 2);
  EXPECT_EQ(pal[47], 0);

  std::memset(pal, 0xEE, sizeof pal);
  ASSERT_EQ(readPicturePalette(pal, file, 0), kOk);  // CGA four-colour
  EXPECT_EQ(pal[0], 1);
  EXPECT_EQ(pal[1], 5);  // byte 3 (0xAA) bits 7-5: burst off, palette 0, bright
  EXPECT_EQ(pal[2], 0xEE);

  ASSERT_EQ(readPicturePalette(pal, file, 1), kOk);  // CGA two-colour
  EXPECT_EQ(pal[0], 1);

  std::memset(pal, 0xEE, sizeof pal);
  ASSERT_EQ(readPicturePalette(pal, file, 4), kOk);  // none
  EXPECT_EQ(pal[0], 0xEE);

  // The table ends at 21, so 22 is the first index out of range. The file cut to 100 bytes is
  // shorter than the 128-byte PCX header.
  EXPECT_EQ(readPicturePalette(pal, file, 22), kBadType);
  EXPECT_EQ(readPicturePalette(pal, file.substr(0, 100), 7), kNotPcx);
}

// What the adapter shows for pixel `index` after the palette was applied
// in the type's mode.
uint32_t shown(platform::VirtualPc& pc, uint8_t mode, bool video7, int type, const uint8_t* pal,
               uint8_t index) {
  platform::Registers r;
  // Video7's call takes the mode in BL, whereas the standard mode set takes it in AL with AH 0.
  r.ax = video7 ? 0x6F05 : mode;
  r.bx = video7 ? mode : 0;
  pc.videoBios(r);
  EXPECT_EQ(applyPaletteOn(pc, type, pal), kOk);
  int w, h;
  // A single pixel at the top left is enough: it gets the index, and its colour is read back from
  // the rendered screen as 0xRRGGBB. The palette is applied after the mode set so that the mode's
  // defaults do not replace it.
  pc.pixels(&w, &h)[0] = index;
  std::vector<uint8_t> rgb;
  pc.screenRgb(rgb, &w, &h);
  return (static_cast<uint32_t>(rgb[0]) << 16) | (rgb[1] << 8) | rgb[2];
}

// Checks the colour that comes out and not the registers, so a value sent to the wrong register or
// DAC entry fails too. The same palette form is tried on different adapters where the programming
// takes another path.
TEST(ApplyPalette, TheAdapterShowsThePicturesColours) {
  struct Case {
    const char* name;
    FakeKind machine;
    int type;
    uint8_t mode;
    bool video7;
    std::vector<uint8_t> palette;
    uint8_t index;
    uint32_t rgb;
  };
  std::vector<uint8_t> dac(768, 0);
  // Six-bit DAC values come out widened to eight bits with their top bits repeated below: 63 gives
  // FFh, 32 gives 82h and 1 gives 04h.
  dac[200 * 3] = 63;
  dac[200 * 3 + 1] = 32;
  dac[200 * 3 + 2] = 1;
  std::vector<uint8_t> vga16(48, 0);
  vga16[9 * 3] = 10;
  vga16[9 * 3 + 1] = 20;
  vga16[9 * 3 + 2] = 63;
  // Sixteen register values and the border. Entry 1, 3Ch, has all three secondaries and primary
  // red, so it shows as FF5555; entry 15, 2Ah, has primary green with secondary red and blue, so
  // it shows as 55AA55.
  std::vector<uint8_t> ega16 = {0x00, 0x3C, 0x14, 0x07, 0x01, 0x02, 0x03, 0x04, 0x05,
                                0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x2A, 0x00};
  const Case cases[] = {
      {"vga 256 dac", FakeKind::kVga, 8, 0x13, false, dac, 200, 0xFF8204},
      {"video7 256 dac", FakeKind::kVgaVideo7, 21, 0x1D, true, dac, 200, 0xFF8204},
      {"vga 16 through dac 0..15", FakeKind::kVga, 7, 0x12, false, vga16, 9, 0x2851FF},
      {"tseng 16", FakeKind::kVgaTseng, 10, 0x29, false, vga16, 9, 0x2851FF},
      {"ega 16 on an ega", FakeKind::kEgaColour, 5, 0x10, false, ega16, 1, 0xFF5555},
      {"ega 16 on a vga", FakeKind::kVga, 5, 0x10, false, ega16, 15, 0x55AA55},
      {"ega 16 brown", FakeKind::kVga, 3, 0x0E, false, ega16, 2, 0xAA5500},
      {"cga four: background", FakeKind::kCgaAlone, 0, 0x04, false, {1, 0x02}, 0, 0x0000AA},
      {"cga four: palette 1 dim", FakeKind::kCgaAlone, 0, 0x04, false, {1, 0x02}, 3, 0xAAAAAA},
      {"cga four: palette 0 bright", FakeKind::kCgaAlone, 0, 0x04, false, {0, 0x01}, 3, 0xFFFF55},
      {"cga four on a vga", FakeKind::kVga, 0, 0x04, false, {4, 0x03}, 1, 0x55FFFF},
      {"cga four on a vga: background", FakeKind::kVga, 0, 0x04, false, {4, 0x03}, 0, 0xAA0000},
      {"cga two on a cga", FakeKind::kCgaAlone, 1, 0x06, false, {14}, 1, 0xFFFF55},
      {"cga two on a vga", FakeKind::kVga, 1, 0x06, false, {14}, 1, 0xFFFF55},
      {"cga two on a vga: background stays", FakeKind::kVga, 1, 0x06, false, {14}, 0, 0x000000},
      {"cga two on an mcga", FakeKind::kMcga, 1, 0x06, false, {10}, 1, 0x55FF55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new machine for each case keeps registers set by one case from showing in the next.
    auto pc = platform::makeFakeMachine(c.machine);
    std::vector<uint8_t> pal = c.palette;
    // Short palettes are padded with zeros to the full buffer size that applyPaletteOn declares.
    pal.resize(768, 0);
    EXPECT_EQ(shown(*pc, c.mode, c.video7, c.type, pal.data(), c.index), c.rgb);
  }
}

TEST(ApplyPalette, Ega16ProgramsTheRegistersAndTheBorder) {
  auto pc = platform::makeFakeMachine(FakeKind::kEgaColour);
  uint8_t pal[768] = {};
  // The values run from 63 down to 48: all different, so swapped registers would show, and all
  // within six bits, so the mask leaves them as they are.
  for (int i = 0; i < 16; ++i) pal[i] = static_cast<uint8_t>(63 - i);
  platform::Registers r;
  r.ax = 0x10;
  // Mode 10h is set before the palette, as its own defaults would otherwise end up in the
  // registers.
  pc->videoBios(r);
  ASSERT_EQ(applyPaletteOn(*pc, 5, pal), kOk);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pc->state().paletteRegisters[i], 63 - i);
  EXPECT_EQ(pc->state().overscan, 0);
}

// Type 6 takes no palette, and the buffer is filled with 3Fh so that any write from it would
// change the adapter's state.
TEST(ApplyPalette, NoneProgramsNothing) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  uint8_t pal[768];
  std::memset(pal, 0x3F, sizeof pal);
  // A copy of the state, not a reference, so that it still holds the old values after the call.
  platform::VideoState before = pc->state();
  ASSERT_EQ(applyPaletteOn(*pc, 6, pal), kOk);
  EXPECT_EQ(std::memcmp(before.dac, pc->state().dac, sizeof before.dac), 0);
  EXPECT_EQ(std::memcmp(before.paletteRegisters, pc->state().paletteRegisters, 16), 0);
  EXPECT_EQ(applyPaletteOn(*pc, -1, pal), kBadType);
}

}  // namespace
}  // namespace display
