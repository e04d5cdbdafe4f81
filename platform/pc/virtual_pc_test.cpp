// The virtual PC answers the BIOS, ports and memory as the adapters did.
#include "platform/pc/virtual_pc.h"

#include <gtest/gtest.h>

#include "platform/pc/testing/fake_machines.h"

namespace platform {
namespace {

// Checks the virtual PC from outside, as a program would see it: fake machines are built per
// adapter kind, driven through video BIOS calls, ports, memory and the mouse driver, and judged by
// registers, the BIOS data area, pixels and RGB output. call loads AX to DX, runs one video BIOS
// call and returns the registers it left; word reads a 16-bit value from memory. Many tests walk a
// table of cases, with SCOPED_TRACE naming the failing one. Each case gets a fresh machine, so no
// mode, palette or port index carries over.
Registers call(VirtualPc& pc, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  Registers r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  pc.videoBios(r);
  return r;
}

// Low byte first, as the PC stores words: D4h at 0463h and 03h at 0464h give 3D4h.
uint16_t word(VirtualPc& pc, uint32_t a) {
  return static_cast<uint16_t>(pc.readByte(a) | (pc.readByte(a + 1) << 8));
}

TEST(VirtualPcText, StartsInTheTextModeOfItsDisplay) {
  struct Case {
    const char* name;
    FakeKind kind;
    uint8_t mode;
    uint16_t equipmentVideo;  // bits 4-5 of the equipment word
    int rows;                 // BIOS data area 0484h + 1 (EGA/VGA) or 25
    uint32_t text;            // where text memory is
  };
  const Case cases[] = {
      {"vga", FakeKind::kVga, 3, 0x20, 25, 0xB8000},
      {"vga 50 rows", FakeKind::kVga50Rows, 3, 0x20, 50, 0xB8000},
      {"vga 43 rows", FakeKind::kVga43Rows, 3, 0x20, 43, 0xB8000},
      {"cga", FakeKind::kCgaAlone, 3, 0x20, 25, 0xB8000},
      {"mda", FakeKind::kMdaAlone, 7, 0x30, 25, 0xB0000},
      {"hercules", FakeKind::kHercules, 7, 0x30, 25, 0xB0000},
      {"ega mono", FakeKind::kEgaMono, 7, 0x30, 25, 0xB0000},
      {"ega colour beside active mda", FakeKind::kEgaColourWithMda, 7, 0x30, 25, 0xB0000},
      {"no display", FakeKind::kNoDisplay, 3, 0x20, 25, 0xB8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pc = makeFakeMachine(c.kind);
    Registers r = call(*pc, 0x0F00);
    EXPECT_EQ(lowByte(r.ax), c.mode);
    EXPECT_EQ(highByte(r.ax), 80);
    EXPECT_EQ(word(*pc, 0x410) & 0x30, c.equipmentVideo);
    // The row count at 0484h is an EGA/VGA field, which recordMode writes just for EGA, VGA and
    // MCGA. The colour EGA beside an MDA is left out because the MDA's mode 7 is the one showing.
    bool egaLike = c.kind == FakeKind::kVga || c.kind == FakeKind::kVga50Rows ||
                   c.kind == FakeKind::kVga43Rows || c.kind == FakeKind::kEgaMono;
    if (egaLike) {
      EXPECT_EQ(pc->readByte(0x484) + 1, c.rows);
      r = call(*pc, 0x1130);
      EXPECT_EQ(lowByte(r.dx) + 1, c.rows);
    }
    // A cell written to text memory reads back and is what the screen holds.
    pc->writeByte(c.text + 2, 'A');
    pc->writeByte(c.text + 3, 0x4F);
    EXPECT_EQ(pc->readByte(c.text + 2), 'A');
    EXPECT_EQ(pc->readByte(c.text + 3), 0x4F);
    EXPECT_EQ(pc->readByte(c.text + 5), 0x07);  // cleared cells: blank on light grey
  }
}

TEST(VirtualPcText, BlackAndWhiteMachineStartsInMode2) {
  MachineConfig c = fakeConfig(FakeKind::kVga);
  c.blackAndWhite = true;
  auto pc = makeFakeMachine(c);
  EXPECT_EQ(lowByte(call(*pc, 0x0F00).ax), 2);
  EXPECT_EQ(pc->readByte(0x449), 2);
}

TEST(VirtualPcText, CursorGoesToTheBiosDataAreaAndTheCrtController) {
  auto pc = makeFakeMachine(FakeKind::kVga);
  call(*pc, 0x0200, 0, 0, 0x0C28);  // row 12, column 40
  EXPECT_EQ(pc->readByte(0x450), 40);
  EXPECT_EQ(pc->readByte(0x451), 12);
  EXPECT_EQ(word(*pc, 0x463), 0x3D4);
  // The index goes to 3D4h and the value is read at 3D5h. Registers 0Eh and 0Fh hold the cursor's
  // cell number, 12 * 80 + 40 = 1000, which is 3E8h: 03h and E8h.
  pc->outPort(0x3D4, 0x0E);
  uint8_t high = pc->inPort(0x3D5);
  pc->outPort(0x3D4, 0x0F);
  uint8_t low = pc->inPort(0x3D5);
  EXPECT_EQ((high << 8) | low, 12 * 80 + 40);
  Registers r = call(*pc, 0x0300);
  EXPECT_EQ(r.dx, 0x0C28);
  call(*pc, 0x0100, 0, 0x0F00);  // start line 15, end line 0: cursor off
  EXPECT_EQ(call(*pc, 0x0300).cx, 0x0F00);
  EXPECT_EQ(pc->readByte(0x460), 0x00);
  EXPECT_EQ(pc->readByte(0x461), 0x0F);
}

TEST(VirtualPcText, ScrollClearsTheWindowInTheGivenAttribute) {
  auto pc = makeFakeMachine(FakeKind::kVga);
  pc->writeByte(0xB8000 + (1 * 80 + 2) * 2, 'X');
  // AL 0 blanks the whole window instead of moving it, BH is the fill attribute, and CX and DX are
  // the corners, both inside the window. Column 5 of row 1 and column 0 of row 4 therefore lie
  // just outside and must stay untouched.
  call(*pc, 0x0600, 0x4F00, 0x0000, 0x0304);  // clear rows 0-3, columns 0-4
  EXPECT_EQ(pc->readByte(0xB8000 + (1 * 80 + 2) * 2), ' ');
  EXPECT_EQ(pc->readByte(0xB8000 + (1 * 80 + 2) * 2 + 1), 0x4F);
  EXPECT_EQ(pc->readByte(0xB8000 + (1 * 80 + 5) * 2 + 1), 0x07);  // outside the window
  EXPECT_EQ(pc->readByte(0xB8000 + (4 * 80 + 0) * 2 + 1), 0x07);
}

TEST(VirtualPcText, TeletypeBellRingsAndWritesNothing) {
  auto pc = makeFakeMachine(FakeKind::kVga);
  call(*pc, 0x0E07);
  EXPECT_EQ(pc->bellCount(), 1);
  EXPECT_EQ(pc->readByte(0xB8000), ' ');
  EXPECT_EQ(pc->readByte(0x450), 0);
}

TEST(VirtualPcText, MultitaskerShadowBufferIsShownByFunctionFF) {
  auto pc = makeFakeMachine(FakeKind::kShadowBuffer);
  Registers r;
  r.ax = 0xFE00;
  r.es = 0xB800;
  r.di = 0;
  pc->videoBios(r);
  ASSERT_NE(r.es, 0xB800);
  uint32_t shadow = linearAddress(r.es, r.di);
  // Offset 160 is row 1, column 0, at 80 cells of 2 bytes. The second call names that cell by
  // ES:DI, with a count of one in CX; its DI of 160 fits only if the first call returned DI 0.
  pc->writeByte(shadow + 160, 'Z');
  pc->writeByte(shadow + 161, 0x70);
  EXPECT_EQ(pc->readByte(0xB8000 + 160), ' ');  // not on the screen yet
  Registers u;
  u.ax = 0xFF00;
  u.es = r.es;
  u.di = 160;
  u.cx = 1;
  pc->videoBios(u);
  EXPECT_EQ(pc->readByte(0xB8000 + 160), 'Z');
  EXPECT_EQ(pc->readByte(0xB8000 + 161), 0x70);

  auto plain = makeFakeMachine(FakeKind::kVga);
  Registers p;
  p.ax = 0xFE00;
  p.es = 0xB800;
  plain->videoBios(p);
  EXPECT_EQ(p.es, 0xB800);  // no multitasker: the buffer stays the screen
}

TEST(VirtualPcRom, SystemRomTextAndModelByte) {
  auto compaq = makeFakeMachine(FakeKind::kCompaqCga);
  // The name is searched for in the first 256 bytes because it does not stand at the very start:
  // byte 0 is '(', as the last check of this test shows.
  std::string rom;
  for (uint32_t a = 0xFE000; a < 0xFE100; ++a) rom += static_cast<char>(compaq->readByte(a));
  EXPECT_NE(rom.find("COMPAQ"), std::string::npos);
  EXPECT_EQ(makeFakeMachine(FakeKind::kPcjr)->readByte(0xFFFFE), 0xFD);
  EXPECT_EQ(makeFakeMachine(FakeKind::kCgaAlone)->readByte(0xFFFFE), 0xFC);
  compaq->writeByte(0xFE000, 'x');  // ROM does not change
  EXPECT_EQ(compaq->readByte(0xFE000), '(');
}

TEST(VirtualPcModes, EachAdapterSetsOnlyItsOwnModes) {
  struct Case {
    const char* name;
    FakeKind kind;
    uint8_t mode;
    bool video7;
    bool accepted;
  };
  const Case cases[] = {
      {"cga 320x200x4", FakeKind::kCgaAlone, 0x04, false, true},
      {"cga no ega modes", FakeKind::kCgaAlone, 0x0D, false, false},
      {"mda no graphics", FakeKind::kMdaAlone, 0x06, false, false},
      {"ega 640x350x16", FakeKind::kEgaColour, 0x10, false, true},
      {"ega no vga modes", FakeKind::kEgaColour, 0x12, false, false},
      {"ega mono 640x350x2", FakeKind::kEgaMono, 0x0F, false, true},
      {"ega mono no colour modes", FakeKind::kEgaMono, 0x10, false, false},
      {"mcga 320x200x256", FakeKind::kMcga, 0x13, false, true},
      {"mcga 640x480x2", FakeKind::kMcga, 0x11, false, true},
      {"mcga no ega modes", FakeKind::kMcga, 0x0D, false, false},
      {"vga 640x480x16", FakeKind::kVga, 0x12, false, true},
      {"plain vga no tseng", FakeKind::kVga, 0x2E, false, false},
      {"plain vga no paradise", FakeKind::kVga, 0x5F, false, false},
      {"plain vga no video7", FakeKind::kVga, 0x1D, true, false},
      {"tseng 800x600x256", FakeKind::kVgaTseng, 0x30, false, true},
      {"tseng no paradise", FakeKind::kVgaTseng, 0x58, false, false},
      {"paradise 800x600x2", FakeKind::kVgaParadise, 0x59, false, true},
      {"video7 800x600x16", FakeKind::kVgaVideo7, 0x16, true, true},
      {"video7 640x400x256", FakeKind::kVgaVideo7, 0x1A, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pc = makeFakeMachine(c.kind);
    // setMode returns before it records anything when it refuses, so a refused mode must leave
    // 0449h as it was.
    uint8_t before = pc->readByte(0x449);
    // Function 6F05h takes the mode in BL. For function 00h the mode number alone is AX, with bit
    // 7 of AL clear.
    if (c.video7)
      call(*pc, 0x6F05, c.mode);
    else
      call(*pc, c.mode);
    EXPECT_EQ(pc->readByte(0x449), c.accepted ? c.mode : before);
    int w, h;
    EXPECT_EQ(pc->pixels(&w, &h) != nullptr, c.accepted);
    if (c.accepted) {
      const VideoModeInfo* m = findVideoMode(c.mode, c.video7);
      EXPECT_EQ(w, m->width);
      EXPECT_EQ(h, m->height);
    }
  }
}

TEST(VirtualPcModes, Video7ProbeAnswersOnlyOnVideo7) {
  for (FakeKind k :
       {FakeKind::kVga, FakeKind::kVgaTseng, FakeKind::kVgaParadise, FakeKind::kVgaVideo7}) {
    auto pc = makeFakeMachine(k);
    EXPECT_EQ(call(*pc, 0x6F00).bx == 0x5637, k == FakeKind::kVgaVideo7);
  }
}

TEST(VirtualPcMemory, GraphicsMemoryHoldsPixelsInTheModesLayout) {
  {
    SCOPED_TRACE("cga 320x200: 2 bits per pixel, odd lines at 2000h");
    auto pc = makeFakeMachine(FakeKind::kCgaAlone);
    call(*pc, 0x0004);
    pc->writeByte(0xB8000, 0xE4);                // pixels 3 2 1 0 on line 0
    pc->writeByte(0xB8000 + 0x2000 + 80, 0xC0);  // first pixel of line 3
    int w, h;
    uint8_t* p = pc->pixels(&w, &h);
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], 1);
    EXPECT_EQ(p[3], 0);
    EXPECT_EQ(p[3 * 320], 3);
    // Writing the pixel turns the byte from 11 10 01 00 into 11 00 01 00, C4h: memory and pixels
    // are two views of one picture.
    p[1] = 0;
    EXPECT_EQ(pc->readByte(0xB8000), 0xC4);
  }
  {
    SCOPED_TRACE("vga 320x200x256: one byte per pixel");
    auto pc = makeFakeMachine(FakeKind::kVga);
    call(*pc, 0x0013);
    pc->writeByte(0xA0000 + 321, 77);
    int w, h;
    EXPECT_EQ(pc->pixels(&w, &h)[321], 77);
  }
  {
    SCOPED_TRACE("vga 640x480x16: planes chosen by the map mask, read by the read map");
    auto pc = makeFakeMachine(FakeKind::kVga);
    call(*pc, 0x0012);
    pc->outPort(0x3C4, 2);
    pc->outPort(0x3C5, 0x02);           // plane 1 only
    // 640 pixels at 8 per byte make 80 bytes a line. Bit 7 is the leftmost pixel, and plane 1
    // contributes the value 2 to it.
    pc->writeByte(0xA0000 + 80, 0x80);  // first pixel of line 1
    int w, h;
    uint8_t* p = pc->pixels(&w, &h);
    EXPECT_EQ(p[640], 2);
    pc->outPort(0x3C4, 2);
    pc->outPort(0x3C5, 0x0F);
    // Pixel 640 holds 2 and pixel 641 now holds 0Fh. Only the second has bit 3, so plane 3 reads
    // 40h; both have bit 1, so plane 1 reads C0h.
    p[641] = 0x0F;
    pc->outPort(0x3CE, 4);
    pc->outPort(0x3CF, 3);  // read plane 3
    EXPECT_EQ(pc->readByte(0xA0000 + 80), 0x40);
    pc->outPort(0x3CF, 1);
    EXPECT_EQ(pc->readByte(0xA0000 + 80), 0xC0);
  }
  {
    SCOPED_TRACE("hercules 720x348: four banks, 90 bytes per line");
    auto pc = makeFakeMachine(FakeKind::kHercules);
    pc->writeByte(0xB0000 + 0x2000, 0xFF);  // text memory until graphics
    // Bit 0 of 3BFh allows graphics and has to be set before bit 1 of 3B8h asks for it; the last
    // block leaves it out and stays in text.
    pc->outPort(0x3BF, 0x01);
    pc->outPort(0x3B8, 0x0A);
    ASSERT_TRUE(pc->inGraphics());
    int w, h;
    uint8_t* p = pc->pixels(&w, &h);
    ASSERT_EQ(w, 720);
    ASSERT_EQ(h, 348);
    EXPECT_EQ(p[720 + 7], 1);                    // line 1 comes from the memory at 2000h
    pc->writeByte(0xB0000 + 0x6000 + 90, 0x01);  // line 7, pixel 7
    EXPECT_EQ(p[7 * 720 + 7], 1);
    pc->outPort(0x3B8, 0x28);  // back to text: the card's memory keeps the bytes
    EXPECT_FALSE(pc->inGraphics());
    EXPECT_EQ(pc->readByte(0xB0000 + 0x6000 + 90), 0x01);
  }
  {
    SCOPED_TRACE("hercules graphics needs the configuration switch");
    auto pc = makeFakeMachine(FakeKind::kHercules);
    pc->outPort(0x3B8, 0x0A);
    EXPECT_FALSE(pc->inGraphics());
  }
}

TEST(VirtualPcPorts, CrtControllersAnswerWhereTheirAdaptersAre) {
  struct Case {
    const char* name;
    FakeKind kind;
    bool colour, mono;
  };
  const Case cases[] = {
      {"cga", FakeKind::kCgaAlone, true, false},
      {"mda", FakeKind::kMdaAlone, false, true},
      {"ega mono", FakeKind::kEgaMono, false, true},
      {"ega mono and cga", FakeKind::kEgaMonoWithCga, true, true},
      {"vga and hercules", FakeKind::kVgaHercules, true, true},
      {"nothing", FakeKind::kNoDisplay, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pc = makeFakeMachine(c.kind);
    for (uint16_t port : {0x3D4, 0x3B4}) {
      // Register 0Fh can be written and read back, so 66h returns only where a CRT controller is
      // present. With two adapters both port pairs must answer.
      pc->outPort(port, 0x0F);
      pc->outPort(static_cast<uint16_t>(port + 1), 0x66);
      EXPECT_EQ(pc->inPort(static_cast<uint16_t>(port + 1)) == 0x66,
                port == 0x3D4 ? c.colour : c.mono);
    }
  }
}

TEST(VirtualPcPorts, HerculesStatusPortTogglesVerticalSyncAndTellsTheModel) {
  struct Case {
    const char* name;
    FakeKind kind;
    bool toggles;
    uint8_t model;  // bits 4-6
  };
  const Case cases[] = {
      {"mda", FakeKind::kMdaAlone, false, 0},
      {"hercules", FakeKind::kHercules, true, 0x00},
      {"hercules plus", FakeKind::kHerculesPlus, true, 0x10},
      {"hercules incolor", FakeKind::kHerculesInColor, true, 0x50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pc = makeFakeMachine(c.kind);
    uint8_t first = pc->inPort(0x3BA) & 0x80;
    bool changed = false;
    // Polls until bit 7 changes, at most 32768 times. An MDA has to go through all of them without
    // a change.
    for (int i = 0; i < 32768 && !changed; ++i) changed = (pc->inPort(0x3BA) & 0x80) != first;
    EXPECT_EQ(changed, c.toggles);
    if (c.toggles) {
      EXPECT_EQ(pc->inPort(0x3BA) & 0x70, c.model);
    }
  }
}

TEST(VirtualPcPorts, RetraceBitOfTheColourStatusPortComesAndGoes) {
  auto pc = makeFakeMachine(FakeKind::kCgaAlone);
  // Two reads in a row must differ in bit 0, so a program that waits for retrace by polling gets
  // out of its loop.
  uint8_t a = pc->inPort(0x3DA) & 1, b = pc->inPort(0x3DA) & 1;
  EXPECT_NE(a, b);
  EXPECT_EQ(makeFakeMachine(FakeKind::kMdaAlone)->inPort(0x3DA), 0xFF);
}

TEST(VirtualPcPalette, DacAndPaletteRegistersByPortsAndBios) {
  auto pc = makeFakeMachine(FakeKind::kVga);
  call(*pc, 0x0013);
  pc->outPort(0x3C8, 200);
  pc->outPort(0x3C9, 63);
  pc->outPort(0x3C9, 0x7F);  // only 6 bits are kept
  pc->outPort(0x3C9, 1);
  EXPECT_EQ(pc->state().dac[200][0], 63);
  EXPECT_EQ(pc->state().dac[200][1], 63);
  EXPECT_EQ(pc->state().dac[200][2], 1);
  Registers r = call(*pc, 0x1015, 200);
  EXPECT_EQ(highByte(r.dx), 63);
  EXPECT_EQ(lowByte(r.cx), 1);
  pc->outPort(0x3C7, 200);
  EXPECT_EQ(pc->inPort(0x3C9), 63);

  call(*pc, 0x0012);
  call(*pc, 0x1000, 0x3F05);  // register 5 = 3Fh
  EXPECT_EQ(pc->state().paletteRegisters[5], 0x3F);
  // Port 3C0h takes index and value in turn. Without the reset, 06h could be taken as a value
  // rather than the index.
  pc->inPort(0x3DA);  // resets the attribute flip-flop
  pc->outPort(0x3C0, 0x06);
  pc->outPort(0x3C0, 0x2A);
  EXPECT_EQ(pc->state().paletteRegisters[6], 0x2A);
}

TEST(VirtualPcPalette, CgaColourSelectThroughBiosFunction0B) {
  auto cga = makeFakeMachine(FakeKind::kCgaAlone);
  call(*cga, 0x0004);
  // BH 0 sets background and intensity from BL, BH 1 picks the palette. Together they make colour
  // select 11h: blue 1, intensity 10h, and bit 5 clear for palette 0.
  call(*cga, 0x0B00, 0x0011);  // background blue, intensity
  call(*cga, 0x0B00, 0x0100);  // palette 0
  EXPECT_EQ(cga->state().colourSelect & 0x3F, 0x11);
  auto vga = makeFakeMachine(FakeKind::kVga);
  call(*vga, 0x0004);
  call(*vga, 0x0B00, 0x0001);  // background blue, no intensity
  // A VGA shows the choice in its palette registers. Colours 2, 4 and 6 become 02h, 04h and 14h,
  // brown having the same special value as in kDefaultPalette.
  call(*vga, 0x0B00, 0x0100);  // palette 0: green, red, brown
  EXPECT_EQ(vga->state().paletteRegisters[0], 0x01);
  EXPECT_EQ(vga->state().paletteRegisters[1], 0x02);
  EXPECT_EQ(vga->state().paletteRegisters[2], 0x04);
  EXPECT_EQ(vga->state().paletteRegisters[3], 0x14);
}

TEST(VirtualPcScreen, ColoursOfEachAdapterAsRgb) {
  struct Case {
    const char* name;
    FakeKind kind;
    uint8_t mode;
    void (*program)(VirtualPc&);
    uint8_t pixel;
    uint32_t rgb;
  };
  const Case cases[] = {
      {"cga palette 1 bright white", FakeKind::kCgaAlone, 0x04, [](VirtualPc&) {}, 3, 0xFFFFFF},
      {"cga background", FakeKind::kCgaAlone, 0x04, [](VirtualPc& pc) { call(pc, 0x0B00, 0x0001); },
       0, 0x0000AA},
      {"cga palette 0 dim brown", FakeKind::kCgaAlone, 0x04,
       [](VirtualPc& pc) {
         // The first call clears the background and the intensity bit, which the mode set left on;
         // with it still set, pixel 3 would be yellow instead of brown.
         call(pc, 0x0B00, 0x0000);
         call(pc, 0x0B00, 0x0100);
       },
       3, 0xAA5500},
      {"cga 640x200 foreground", FakeKind::kCgaAlone, 0x06,
       [](VirtualPc& pc) { call(pc, 0x0B00, 0x000E); }, 1, 0xFFFF55},
      {"ega 64-colour register", FakeKind::kEgaColour, 0x10,
       [](VirtualPc& pc) { call(pc, 0x1000, 0x2A01); }, 1, 0x55AA55},
      {"ega mono intensified", FakeKind::kEgaMono, 0x0F, [](VirtualPc&) {}, 4, 0xFFFFFF},
      {"vga dac 6 bits", FakeKind::kVga, 0x13,
       [](VirtualPc& pc) {
         // Sets DAC entry 9: red in DH, green in CH, blue in CL. The 6-bit values widen to 8 bits,
         // 3Fh to FFh and 20h to 82h (32 * 4 + 32 / 16 = 130).
         Registers r;
         r.ax = 0x1010;
         r.bx = 9;
         r.dx = 0x3F00;
         r.cx = 0x2000;
         pc.videoBios(r);
       },
       9, 0xFF8200},
      {"vga 16 colours through the palette register", FakeKind::kVga, 0x12,
       [](VirtualPc& pc) { call(pc, 0x1000, 0x0C02); }, 2, 0xAA0055},
      {"vga default brown", FakeKind::kVga, 0x12, [](VirtualPc&) {}, 6, 0xAA5500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pc = makeFakeMachine(c.kind);
    call(*pc, c.mode);
    // Has to follow the mode set, which would otherwise load the default palette over these
    // changes.
    c.program(*pc);
    int w, h;
    pc->pixels(&w, &h)[0] = c.pixel;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(pc->screenRgb(rgb, &w, &h));
    EXPECT_EQ((static_cast<uint32_t>(rgb[0]) << 16) | (rgb[1] << 8) | rgb[2], c.rgb);
  }
}

TEST(VirtualPcMouse, DriverResetStatusAndRanges) {
  MachineConfig none = fakeConfig(FakeKind::kVga);
  none.mouse = false;
  auto without = makeFakeMachine(none);
  Registers r;
  without->mouseDriver(r);
  EXPECT_EQ(r.ax, 0);  // no driver answers

  auto pc = makeFakeMachine(FakeKind::kVga);
  r = Registers{};
  pc->mouseDriver(r);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_FALSE(pc->pointerVisible());
  // The show counter starts at -1 and function 1 brings it to 0, visible. A second show has to
  // leave it at 0, so that a single hide makes it -1 and the pointer disappears.
  r.ax = 1;
  pc->mouseDriver(r);
  EXPECT_TRUE(pc->pointerVisible());
  r.ax = 1;
  pc->mouseDriver(r);  // shown twice, hidden once: hidden
  r.ax = 2;
  pc->mouseDriver(r);
  EXPECT_FALSE(pc->pointerVisible());

  // Cells count as 8 units: column 10 gives x 80. Row 40 gives 320, which is above the default
  // maximum of 199 and is held there until function 8 widens the vertical range to 50 * 8 - 1 =
  // 399.
  pc->setMouse(1, 10, 40);
  r = Registers{};
  r.ax = 3;
  pc->mouseDriver(r);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 80);
  EXPECT_EQ(r.dx, 199);  // the default range ends at row 24
  r.ax = 8;
  r.cx = 0;
  r.dx = 50 * 8 - 1;
  pc->mouseDriver(r);
  r.ax = 3;
  pc->mouseDriver(r);
  EXPECT_EQ(r.dx, 320);
}

}  // namespace
}  // namespace platform
