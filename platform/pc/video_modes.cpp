// The video BIOS's modes: the mode table, setting a mode (BIOS data,
// CRT controller, default palettes) (see virtual_pc.h).
#include "platform/pc/virtual_pc.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/bios_data_area.h"
#include "platform/pc/virtual_pc_internal.h"

namespace platform {

namespace {

// Holds the table of BIOS video modes and the steps that put the machine into one of them. setMode
// looks the number up with findVideoMode, lets cardForMode pick an adapter that has the mode, then
// has startModeMemory prepare text or pixel memory, recordMode fill the BIOS data area and CRT
// controller registers, and loadDefaultPalette load the palette registers and DAC. A mode that is
// unknown or fits neither adapter is refused before anything changes. loadDefaultPalette reads the
// mode from state_.mode, so that must be set first.
constexpr uint16_t kColourModes = kModeOnCga | kModeOnEga | kModeOnMcga | kModeOnVga;
constexpr uint16_t kMonoModes = kModeOnMda | kModeOnEgaMono | kModeOnVga;

// Number and video7 flag together are the key: 1Bh is found only with the flag set, so a plain
// lookup of that number fails.
const VideoModeInfo kModes[] = {
    {0x00, false, 0, 0, 0, PixelLayout::kText, 40, kColourModes},
    {0x01, false, 0, 0, 0, PixelLayout::kText, 40, kColourModes},
    {0x02, false, 0, 0, 0, PixelLayout::kText, 80, kColourModes},
    {0x03, false, 0, 0, 0, PixelLayout::kText, 80, kColourModes},
    {0x04, false, 320, 200, 2, PixelLayout::kCga2Bit, 40, kColourModes},
    {0x05, false, 320, 200, 2, PixelLayout::kCga2Bit, 40, kColourModes},
    {0x06, false, 640, 200, 1, PixelLayout::kCga1Bit, 80, kColourModes},
    {0x07, false, 0, 0, 0, PixelLayout::kText, 80, kMonoModes},
    {0x0D, false, 320, 200, 4, PixelLayout::kPlanar, 40, kModeOnEga | kModeOnVga},
    {0x0E, false, 640, 200, 4, PixelLayout::kPlanar, 80, kModeOnEga | kModeOnVga},
    {0x0F, false, 640, 350, 4, PixelLayout::kPlanar, 80, kModeOnEgaMono | kModeOnVga},
    {0x10, false, 640, 350, 4, PixelLayout::kPlanar, 80, kModeOnEga | kModeOnVga},
    {0x11, false, 640, 480, 1, PixelLayout::kPlanar, 80, kModeOnMcga | kModeOnVga},
    {0x12, false, 640, 480, 4, PixelLayout::kPlanar, 80, kModeOnVga},
    {0x13, false, 320, 200, 8, PixelLayout::kLinear8, 40, kModeOnMcga | kModeOnVga},
    {0x29, false, 800, 600, 4, PixelLayout::kPlanar, 100, kModeOnTseng},
    {0x2D, false, 640, 350, 8, PixelLayout::kLinear8, 80, kModeOnTseng},
    {0x2E, false, 640, 480, 8, PixelLayout::kLinear8, 80, kModeOnTseng},
    {0x30, false, 800, 600, 8, PixelLayout::kLinear8, 100, kModeOnTseng},
    {0x58, false, 800, 600, 4, PixelLayout::kPlanar, 100, kModeOnParadise},
    {0x59, false, 800, 600, 1, PixelLayout::kPlanar, 100, kModeOnParadise},
    {0x5E, false, 640, 400, 8, PixelLayout::kLinear8, 80, kModeOnParadise},
    {0x5F, false, 640, 480, 8, PixelLayout::kLinear8, 80, kModeOnParadise},
    {0x16, true, 800, 600, 4, PixelLayout::kPlanar, 100, kModeOnVideo7},
    {0x1A, true, 640, 400, 8, PixelLayout::kLinear8, 80, kModeOnVideo7},
    {0x1B, true, 640, 480, 8, PixelLayout::kLinear8, 80, kModeOnVideo7},
    {0x1D, true, 800, 600, 8, PixelLayout::kLinear8, 100, kModeOnVideo7},
};

// Mode 0Fh and mode 7: bit 3 video, bit 4 intensity.
const uint8_t kMonoPalette[16] = {0x00, 0x08, 0x00, 0x08, 0x18, 0x18, 0x00, 0x00,
                                  0x00, 0x08, 0x00, 0x08, 0x18, 0x18, 0x00, 0x00};

// Turns an adapter into the kModeOn* bits that a mode's cards field is tested against. The monitor
// matters only for an EGA and the chips only for a VGA: a VGA with kChipTseng gives 16 | 32 = 48.
// kNone gives 0, which matches no mode.
uint16_t modeMaskOf(VideoCard card, Monitor monitor, uint8_t chips) {
  switch (card) {
    case VideoCard::kMda:
    case VideoCard::kHercules:
    case VideoCard::kHerculesPlus:
    case VideoCard::kHerculesInColor:
      return kModeOnMda;
    case VideoCard::kCga:
      return kModeOnCga;
    case VideoCard::kEga:
      return monitor == Monitor::kMono ? kModeOnEgaMono : kModeOnEga;
    case VideoCard::kMcga:
      return kModeOnMcga;
    case VideoCard::kVga:
      return static_cast<uint16_t>(kModeOnVga | ((chips & kChipTseng) ? kModeOnTseng : 0) |
                                   ((chips & kChipParadise) ? kModeOnParadise : 0) |
                                   ((chips & kChipVideo7) ? kModeOnVideo7 : 0));
    case VideoCard::kNone:
      break;
  }
  return 0;
}

}  // namespace

const VideoModeInfo kHerculesGraphics = {0x07, false, 720, 348, 1, PixelLayout::kHercules, 90, 0};
// Entry 6 is 14h, not 06h: full red with the weak green bit gives brown (AA5500), where 06h would
// give dark yellow. Entries 8 to 15 carry 38h, the three weak bits, for the bright colours.
const uint8_t kDefaultPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
const uint8_t kCgaPaletteColours[2][3] = {{2, 4, 6}, {3, 5, 7}};

const VideoModeInfo* findVideoMode(uint8_t number, bool video7) {
  for (const VideoModeInfo& m : kModes)
    if (m.number == number && m.video7 == video7) return &m;
  return nullptr;
}

// An adapter fits when its mask shares a bit with the mode's. With an MDA active beside a colour
// EGA, mode 3 misses on the MDA (1 & 30 = 0) and goes to the EGA, while mode 7 stays on the MDA.
int VirtualPc::cardForMode(const VideoModeInfo& info) const {
  // The active card first, then the other one (the BIOS switches displays).
  int order[2] = {activeSecond_ ? 1 : 0, activeSecond_ ? 0 : 1};
  for (int i : order) {
    VideoCard card = i == 0 ? config_.card : config_.secondCard;
    Monitor mon = i == 0 ? config_.monitor : config_.secondMonitor;
    if (modeMaskOf(card, mon, config_.chips) & info.cards) return i;
  }
  return -1;
}

// Text modes empty pixels_ whether or not clear is set; only the cells in memory_ depend on it.
// Graphics modes need width * height bytes in pixels_, so a change of size forces a new, zeroed
// buffer even when clear is false. Going from mode 0Dh to 13h without clearing keeps the pixels,
// as both are 320 x 200.
void VirtualPc::startModeMemory(const VideoModeInfo& info, uint8_t number, bool clear) {
  if (info.layout == PixelLayout::kText) {
    width_ = height_ = 0;
    pixels_.clear();
    uint32_t base = number == 7 ? kMonoText : kColourText;
    if (clear)
      for (uint32_t a = base; a < base + 0x8000; a += 2) {
        memory_[a] = ' ';
        memory_[a + 1] = 0x07;
      }
  } else if (clear || width_ != info.width || height_ != info.height) {
    // Otherwise the memory is kept (bit 7 of AL).
    width_ = info.width;
    height_ = info.height;
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  }
}

void VirtualPc::recordMode(const VideoModeInfo& info, uint8_t number, bool ega, int chosen) {
  int rows = (ega && info.layout == PixelLayout::kText) ? config_.textRows : 25;
  // 200 / 8 and 350 / 14 both give 25 rows, 400 / 14 gives 28. The next line replaces the result
  // for 480 and 600 lines: 480 / 16 = 30, 600 / 16 = 37.
  if (info.layout != PixelLayout::kText) rows = info.height / (info.height >= 350 ? 14 : 8);
  if (info.height == 480 || info.height == 600) rows = info.height / 16;
  setBdaByte(bda::kVideoMode, number);
  bdaWord(bda::kColumns, info.textColumns);
  // A text page is rounded up to a multiple of 256 bytes: 80 * 25 * 2 = 4000 becomes 4096, and 40
  // columns give 2000, rounded to 2048.
  bdaWord(bda::kPageSize, static_cast<uint16_t>(info.layout == PixelLayout::kText
                                                    ? ((info.textColumns * rows * 2 + 0xFF) & ~0xFF)
                                                    : 0x4000));
  bdaWord(bda::kPageStart, 0);
  for (int p = 0; p < 8; ++p) bdaWord(bda::cursorPosition(p), 0);
  setBdaByte(bda::kActivePage, 0);
  bdaWord(bda::kCrtcPort, number == 7 ? 0x3B4 : 0x3D4);
  if (ega) {
    setBdaByte(bda::kRowsMinusOne, static_cast<uint8_t>(rows - 1));
    bdaWord(bda::kCharacterHeight, static_cast<uint16_t>(rows > 25 ? 8 : 16));
    setBdaByte(bda::kEgaControl, 0x60);
    setBdaByte(bda::kEgaSwitches, 0x09);
  }
  uint8_t start = number == 7 ? 0x0B : 0x06, end = number == 7 ? 0x0C : 0x07;
  if (ega && info.layout == PixelLayout::kText) {
    start = rows > 25 ? 0x06 : 0x0D;
    end = rows > 25 ? 0x07 : 0x0E;
  }
  setBdaByte(bda::kCursorEndLine, end);
  setBdaByte(bda::kCursorStartLine, start);
  uint8_t* crtc = state_.crtc[chosen];
  crtc[0x0A] = start;
  crtc[0x0B] = end;
  crtc[0x0C] = crtc[0x0D] = crtc[0x0E] = crtc[0x0F] = 0;
}

bool VirtualPc::setMode(uint8_t number, bool video7, bool clear) {
  const VideoModeInfo* info = findVideoMode(number, video7);
  if (!info) return false;
  int chosen = cardForMode(*info);
  if (chosen < 0) return false;
  // Read before Hercules graphics goes off and state_.mode changes; after that the old mode is
  // lost and the test for leftGraphics at the end could not be made.
  bool wasGraphics = inGraphics();
  if (hercGraphics_) setHerculesGraphics(false);
  activeSecond_ = chosen == 1;
  VideoCard card = chosen == 0 ? config_.card : config_.secondCard;
  state_.mode = info;
  video7Mode_ = video7 ? number : 0;
  startModeMemory(*info, number, clear);
  bool ega = card == VideoCard::kEga || card == VideoCard::kVga || card == VideoCard::kMcga;
  recordMode(*info, number, ega, chosen);
  seqMapMask_ = 0x0F;
  gcReadMap_ = 0;
  gcBitMask_ = 0xFF;
  std::memset(latch_, 0, sizeof latch_);
  cgaPalette_ = 1;
  cgaIntensity_ = 0x10;
  state_.colourSelect = number == 6 ? 0x0F : 0x30;  // mode 6: white; mode 4: palette 1 bright
  state_.attributeMode = 0x08;
  loadDefaultPalette();
  // Comes last, so the hook finds memory, data area and palette already in the new mode.
  if (wasGraphics && info->layout == PixelLayout::kText) leftGraphics();
  return true;
}

void VirtualPc::loadDefaultPalette() {
  const VideoModeInfo* m = state_.mode;
  uint8_t n = m->number;
  const uint8_t* regs = kDefaultPalette;
  uint8_t cga[16];
  if (n == 0x07 || n == 0x0F) regs = kMonoPalette;
  if (n == 4 || n == 5 || n == 6 || n == 0x11) {
    std::memset(cga, 0, sizeof cga);
    if (n == 6 || n == 0x11) {
      cga[1] = 0x3F;
    } else {
      for (int i = 0; i < 3; ++i)
        cga[i + 1] = static_cast<uint8_t>(kCgaPaletteColours[1][i] | 0x38);
    }
    regs = cga;
  }
  if (m->bitsPerPixel == 8) {
    for (int i = 0; i < 16; ++i) cga[i] = static_cast<uint8_t>(i);
    regs = cga;
  }
  std::memcpy(state_.paletteRegisters, regs, 16);
  state_.overscan = 0;
  // DAC: the 64 EGA colours (greys for the monochrome modes) below, the
  // 256-colour default above; 256-colour modes get the default throughout.
  for (int i = 0; i < 256; ++i) {
    uint32_t rgb;
    if (i < 16) {
      rgb = kPcColours[i];
    } else if (i < 32) {
      uint32_t g = static_cast<uint32_t>((i - 16) * 17);
      rgb = (g << 16) | (g << 8) | g;
    } else if (i < 248) {
      // Entry 100 gives k = 68: red 68 / 36 = 1, green 11 % 6 = 5, blue 68 % 6 = 2, so 33FF66h.
      // The last cube entry, 247, is white.
      int k = i - 32;  // 6 x 6 x 6 cube
      rgb = (static_cast<uint32_t>(k / 36 * 51) << 16) |
            (static_cast<uint32_t>(k / 6 % 6 * 51) << 8) | static_cast<uint32_t>(k % 6 * 51);
    } else {
      rgb = 0;
    }
    // Palette registers hold 6-bit values, so outside the 256-colour modes they reach just these
    // first 64 entries.
    if (m->bitsPerPixel != 8 && i < 64) {
      if (n == 0x07 || n == 0x0F || config_.monitor == Monitor::kAnalogueMono) {
        uint32_t g = ((i & 0x08) ? 0xAA : 0) + ((i & 0x10) ? 0x55 : 0);
        if (config_.monitor == Monitor::kAnalogueMono && n != 0x07 && n != 0x0F) {
          uint32_t c = egaColour(static_cast<uint8_t>(i));
          // The weights add up to 100, so white stays 255 and AA0000h becomes 170 * 30 / 100 = 51.
          g = (((c >> 16) & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + (c & 0xFF) * 11) / 100;
        }
        rgb = (g << 16) | (g << 8) | g;
      } else {
        rgb = egaColour(static_cast<uint8_t>(i));
      }
    }
    state_.dac[i][0] = static_cast<uint8_t>(((rgb >> 16) & 0xFF) >> 2);
    state_.dac[i][1] = static_cast<uint8_t>(((rgb >> 8) & 0xFF) >> 2);
    state_.dac[i][2] = static_cast<uint8_t>((rgb & 0xFF) >> 2);
  }
}

// An index of 16 or more is ignored; the value loses its top two bits, so FFh is stored as 3Fh.
void VirtualPc::setPaletteRegister(uint8_t index, uint8_t value) {
  if (index < 16) state_.paletteRegisters[index] = value & 0x3F;
}

}  // namespace platform
