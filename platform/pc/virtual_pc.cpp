// The virtual PC's BIOS, ports and memory (see virtual_pc.h).
#include "platform/pc/virtual_pc.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr uint32_t kMemorySize = 0x100000;
constexpr uint32_t kBda = 0x400;
constexpr uint32_t kColourText = 0xB8000;
constexpr uint32_t kMonoText = 0xB0000;
constexpr uint32_t kGraphicsWindow = 0xA0000;
constexpr uint32_t kVideoRom = 0xC0000;

constexpr uint16_t kColourModes = kModeOnCga | kModeOnEga | kModeOnMcga | kModeOnVga;
constexpr uint16_t kMonoModes = kModeOnMda | kModeOnEgaMono | kModeOnVga;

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

const VideoModeInfo kHerculesGraphics = {0x07, false, 720, 348, 1, PixelLayout::kHercules, 90, 0};

// EGA/VGA palette registers of the 16-colour modes and text: the PC colours.
const uint8_t kDefaultPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
// Mode 0Fh and mode 7: bit 3 video, bit 4 intensity.
const uint8_t kMonoPalette[16] = {0x00, 0x08, 0x00, 0x08, 0x18, 0x18, 0x00, 0x00,
                                  0x00, 0x08, 0x00, 0x08, 0x18, 0x18, 0x00, 0x00};
// The three colours of each CGA palette (0: green, red, brown; 1: cyan,
// magenta, light grey), as PC colour numbers before intensity.
const uint8_t kCgaPaletteColours[2][3] = {{2, 4, 6}, {3, 5, 7}};

bool isHercules(VideoCard c) {
  return c == VideoCard::kHercules || c == VideoCard::kHerculesPlus ||
         c == VideoCard::kHerculesInColor;
}

uint8_t scale6(uint8_t v) { return static_cast<uint8_t>((v * 255 + 31) / 63); }

void setRgb(uint8_t rgb[3], uint32_t colour) {
  rgb[0] = static_cast<uint8_t>(colour >> 16);
  rgb[1] = static_cast<uint8_t>(colour >> 8);
  rgb[2] = static_cast<uint8_t>(colour);
}

}  // namespace

const uint32_t kPcColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

uint32_t egaColour(uint8_t v) {
  // Primary bits (R G B = 2 1 0) give two thirds, secondary (r g b = 5 4 3) one third.
  auto channel = [v](int primary, int secondary) -> uint32_t {
    return ((v >> primary) & 1) * 0xAA + ((v >> secondary) & 1) * 0x55;
  };
  return (channel(2, 5) << 16) | (channel(1, 4) << 8) | channel(0, 3);
}

const VideoModeInfo* findVideoMode(uint8_t number, bool video7) {
  for (const VideoModeInfo& m : kModes)
    if (m.number == number && m.video7 == video7) return &m;
  return nullptr;
}

const VideoModeInfo* herculesMode() { return &kHerculesGraphics; }

// ---------------------------------------------------------------------------
// Construction

VirtualPc::VirtualPc(const MachineConfig& config)
    : config_(config), memory_(kMemorySize, 0) {
  config_.textRows = std::clamp(config_.textRows, 1, 50);
  // The video ROM carries the chips' names where their probes look.
  if (vgaLike() != VideoCard::kNone) {
    memory_[kVideoRom] = 0x55;
    memory_[kVideoRom + 1] = 0xAA;
    std::string rom = "IBM VGA Compatible BIOS ";
    if (config_.chips & kChipTseng) rom += "Tseng Laboratories ET4000 ";
    if (config_.chips & kChipParadise) rom += "PARADISE PVGA1A ";
    if (config_.chips & kChipVideo7) rom += "VIDEO SEVEN VRAM ";
    std::memcpy(&memory_[kVideoRom + 0x40], rom.data(), std::min<size_t>(rom.size(), 400));
  }
  std::memcpy(&memory_[0xFE000], config_.systemRomText.data(),
              std::min<size_t>(config_.systemRomText.size(), 0x100));
  memory_[0xFFFFE] = config_.modelByte;

  activeSecond_ = config_.secondActive && config_.secondCard != VideoCard::kNone;
  VideoCard active = activeSecond_ ? config_.secondCard : config_.card;
  Monitor activeMonitor = activeSecond_ ? config_.secondMonitor : config_.monitor;
  bool monoStart = active == VideoCard::kMda || isHercules(active) ||
                   (active == VideoCard::kEga && activeMonitor == Monitor::kMono);
  // Equipment word: one floppy drive, initial video mode in bits 4-5.
  bdaWord(0x10, static_cast<uint16_t>(0x0001 | (monoStart ? 0x30 : 0x20)));
  uint8_t mode = monoStart ? 0x07 : (config_.blackAndWhite ? 0x02 : 0x03);
  setMode(mode, false, true);
  if (!state_.mode) {
    // A machine without display still has its text memory and BIOS data.
    state_.mode = findVideoMode(mode, false);
    memory_[kBda + 0x49] = mode;
    for (uint32_t a = kColourText; a < kColourText + 0x8000; a += 2) {
      memory_[a] = ' ';
      memory_[a + 1] = 0x07;
    }
    bdaWord(0x4A, 80);
  }
}

// The first card answering at 3D4h (colour) or 3B4h (monochrome): index 0
// (config card) or 1 (second card), -1 when none.
static int crtcOwner(const MachineConfig& c, bool mono, bool vgaInMode7) {
  auto monoOf = [&](int i) {
    VideoCard card = i == 0 ? c.card : c.secondCard;
    Monitor mon = i == 0 ? c.monitor : c.secondMonitor;
    if (card == VideoCard::kNone) return -1;
    if (card == VideoCard::kMda || isHercules(card)) return 1;
    if (card == VideoCard::kEga) return mon == Monitor::kMono ? 1 : 0;
    if (card == VideoCard::kVga) return vgaInMode7 ? 1 : 0;
    return 0;  // CGA, MCGA
  };
  for (int i = 0; i < 2; ++i)
    if (monoOf(i) == (mono ? 1 : 0)) return i;
  return -1;
}

VideoCard VirtualPc::vgaLike() const {
  for (VideoCard c : {config_.card, config_.secondCard})
    if (c == VideoCard::kEga || c == VideoCard::kVga || c == VideoCard::kMcga) return c;
  return VideoCard::kNone;
}

bool VirtualPc::cardHas(VideoCard card) const {
  return config_.card == card || config_.secondCard == card;
}

bool VirtualPc::inGraphics() const {
  return hercGraphics_ || (state_.mode && state_.mode->layout != PixelLayout::kText);
}

void VirtualPc::bdaWord(uint32_t offset, uint16_t value) {
  memory_[kBda + offset] = lowByte(value);
  memory_[kBda + offset + 1] = highByte(value);
}

uint16_t VirtualPc::bdaWord(uint32_t offset) const {
  return static_cast<uint16_t>(memory_[kBda + offset] | (memory_[kBda + offset + 1] << 8));
}

// ---------------------------------------------------------------------------
// Modes

static uint16_t modeMaskOf(VideoCard card, Monitor monitor, uint8_t chips) {
  switch (card) {
    case VideoCard::kMda:
    case VideoCard::kHercules:
    case VideoCard::kHerculesPlus:
    case VideoCard::kHerculesInColor: return kModeOnMda;
    case VideoCard::kCga: return kModeOnCga;
    case VideoCard::kEga: return monitor == Monitor::kMono ? kModeOnEgaMono : kModeOnEga;
    case VideoCard::kMcga: return kModeOnMcga;
    case VideoCard::kVga:
      return static_cast<uint16_t>(kModeOnVga | ((chips & kChipTseng) ? kModeOnTseng : 0) |
                                   ((chips & kChipParadise) ? kModeOnParadise : 0) |
                                   ((chips & kChipVideo7) ? kModeOnVideo7 : 0));
    case VideoCard::kNone: break;
  }
  return 0;
}

bool VirtualPc::setMode(uint8_t number, bool video7, bool clear) {
  const VideoModeInfo* info = findVideoMode(number, video7);
  if (!info) return false;
  // The active card first, then the other one (the BIOS switches displays).
  int order[2] = {activeSecond_ ? 1 : 0, activeSecond_ ? 0 : 1};
  int chosen = -1;
  for (int i : order) {
    VideoCard card = i == 0 ? config_.card : config_.secondCard;
    Monitor mon = i == 0 ? config_.monitor : config_.secondMonitor;
    if (modeMaskOf(card, mon, config_.chips) & info->cards) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) return false;
  bool wasGraphics = inGraphics();
  if (hercGraphics_) setHerculesGraphics(false);
  activeSecond_ = chosen == 1;
  VideoCard card = chosen == 0 ? config_.card : config_.secondCard;
  state_.mode = info;
  video7Mode_ = video7 ? number : 0;
  if (info->layout == PixelLayout::kText) {
    width_ = height_ = 0;
    pixels_.clear();
    uint32_t base = number == 7 ? kMonoText : kColourText;
    if (clear)
      for (uint32_t a = base; a < base + 0x8000; a += 2) {
        memory_[a] = ' ';
        memory_[a + 1] = 0x07;
      }
  } else {
    if (!clear && width_ == info->width && height_ == info->height) {
      // Memory kept (bit 7 of AL).
    } else {
      width_ = info->width;
      height_ = info->height;
      pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    }
  }
  bool ega = card == VideoCard::kEga || card == VideoCard::kVga || card == VideoCard::kMcga;
  int rows = (ega && info->layout == PixelLayout::kText) ? config_.textRows : 25;
  if (info->layout != PixelLayout::kText) rows = info->height / (info->height >= 350 ? 14 : 8);
  if (info->height == 480 || info->height == 600) rows = info->height / 16;
  memory_[kBda + 0x49] = number;
  bdaWord(0x4A, info->textColumns);
  bdaWord(0x4C, static_cast<uint16_t>(info->layout == PixelLayout::kText
                                          ? ((info->textColumns * rows * 2 + 0xFF) & ~0xFF)
                                          : 0x4000));
  bdaWord(0x4E, 0);
  for (int p = 0; p < 8; ++p) bdaWord(0x50 + 2 * p, 0);
  memory_[kBda + 0x62] = 0;
  bdaWord(0x63, number == 7 ? 0x3B4 : 0x3D4);
  if (ega) {
    memory_[kBda + 0x84] = static_cast<uint8_t>(rows - 1);
    bdaWord(0x85, static_cast<uint16_t>(rows > 25 ? 8 : 16));
    memory_[kBda + 0x87] = 0x60;
    memory_[kBda + 0x88] = 0x09;
  }
  uint8_t start = number == 7 ? 0x0B : 0x06, end = number == 7 ? 0x0C : 0x07;
  if (ega && info->layout == PixelLayout::kText) {
    start = rows > 25 ? 0x06 : 0x0D;
    end = rows > 25 ? 0x07 : 0x0E;
  }
  memory_[kBda + 0x60] = end;
  memory_[kBda + 0x61] = start;
  uint8_t* crtc = state_.crtc[chosen];
  crtc[0x0A] = start;
  crtc[0x0B] = end;
  crtc[0x0C] = crtc[0x0D] = crtc[0x0E] = crtc[0x0F] = 0;
  seqMapMask_ = 0x0F;
  gcReadMap_ = 0;
  gcBitMask_ = 0xFF;
  std::memset(latch_, 0, sizeof latch_);
  cgaPalette_ = 1;
  cgaIntensity_ = 0x10;
  state_.colourSelect = number == 6 ? 0x0F : 0x30;  // mode 6: white; mode 4: palette 1 bright
  state_.attributeMode = 0x08;
  loadDefaultPalette();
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
      for (int i = 0; i < 3; ++i) cga[i + 1] = static_cast<uint8_t>(kCgaPaletteColours[1][i] | 0x38);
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
      int k = i - 32;  // 6 x 6 x 6 cube
      rgb = (static_cast<uint32_t>(k / 36 * 51) << 16) | (static_cast<uint32_t>(k / 6 % 6 * 51) << 8) |
            static_cast<uint32_t>(k % 6 * 51);
    } else {
      rgb = 0;
    }
    if (m->bitsPerPixel != 8 && i < 64) {
      if (n == 0x07 || n == 0x0F || config_.monitor == Monitor::kAnalogueMono) {
        uint32_t g = ((i & 0x08) ? 0xAA : 0) + ((i & 0x10) ? 0x55 : 0);
        if (config_.monitor == Monitor::kAnalogueMono && n != 0x07 && n != 0x0F) {
          uint32_t c = egaColour(static_cast<uint8_t>(i));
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

void VirtualPc::setPaletteRegister(uint8_t index, uint8_t value) {
  if (index < 16) state_.paletteRegisters[index] = value & 0x3F;
}

// Regions of video memory in the Hercules interleave: 4 banks of 8 KiB,
// 90 bytes per line.
static bool herculesCell(uint32_t offset, int* row, int* xbyte) {
  uint32_t bank = offset >> 13, within = offset & 0x1FFF;
  *row = static_cast<int>((within / 90) * 4 + bank);
  *xbyte = static_cast<int>(within % 90);
  return *row < 348;
}

void VirtualPc::setHerculesGraphics(bool on) {
  if (on == hercGraphics_) return;
  if (on) {
    // The card shows its memory as pixels from now on.
    width_ = 720;
    height_ = 348;
    pixels_.assign(720 * 348, 0);
    for (uint32_t off = 0; off < 0x8000; ++off) {
      int row, xb;
      if (!herculesCell(off, &row, &xb)) continue;
      uint8_t v = memory_[kMonoText + off];
      for (int b = 0; b < 8; ++b) pixels_[row * 720 + xb * 8 + b] = (v >> (7 - b)) & 1;
    }
    hercGraphics_ = true;
  } else {
    for (uint32_t off = 0; off < 0x8000; ++off) {
      int row, xb;
      if (!herculesCell(off, &row, &xb)) continue;
      uint8_t v = 0;
      for (int b = 0; b < 8; ++b) v = static_cast<uint8_t>(v | ((pixels_[row * 720 + xb * 8 + b] & 1) << (7 - b)));
      memory_[kMonoText + off] = v;
    }
    hercGraphics_ = false;
    width_ = height_ = 0;
    pixels_.clear();
  }
}

// ---------------------------------------------------------------------------
// Video memory

bool VirtualPc::graphicsAddress(uint32_t address, uint32_t* offset) const {
  if (hercGraphics_) {
    if (address < kMonoText || address >= kMonoText + 0x8000) return false;
    *offset = address - kMonoText;
    return true;
  }
  if (!state_.mode) return false;
  switch (state_.mode->layout) {
    case PixelLayout::kCga2Bit:
    case PixelLayout::kCga1Bit:
      if (address < kColourText || address >= kColourText + 0x4000) return false;
      *offset = address - kColourText;
      return true;
    case PixelLayout::kPlanar:
    case PixelLayout::kLinear8:
      if (address < kGraphicsWindow || address >= kGraphicsWindow + 0x10000) return false;
      *offset = address - kGraphicsWindow;
      return true;
    default: return false;
  }
}

uint8_t VirtualPc::readGraphics(uint32_t off) {
  const VideoModeInfo* m = hercGraphics_ ? &kHerculesGraphics : state_.mode;
  switch (m->layout) {
    case PixelLayout::kCga2Bit:
    case PixelLayout::kCga1Bit: {
      bool two = m->layout == PixelLayout::kCga2Bit;
      uint32_t within = off & 0x1FFF;
      int row = static_cast<int>((within / 80) * 2 + (off >> 13));
      int xb = static_cast<int>(within % 80);
      if (row >= 200) return 0;
      uint8_t v = 0;
      int per = two ? 4 : 8, bits = two ? 2 : 1;
      for (int i = 0; i < per; ++i)
        v = static_cast<uint8_t>(v | ((pixels_[row * width_ + xb * per + i] & (two ? 3 : 1))
                                      << (8 - bits * (i + 1))));
      return v;
    }
    case PixelLayout::kHercules: {
      int row, xb;
      if (!herculesCell(off, &row, &xb)) return 0;
      uint8_t v = 0;
      for (int b = 0; b < 8; ++b) v = static_cast<uint8_t>(v | ((pixels_[row * 720 + xb * 8 + b] & 1) << (7 - b)));
      return v;
    }
    case PixelLayout::kLinear8:
      return off < pixels_.size() ? pixels_[off] : 0;
    case PixelLayout::kPlanar: {
      uint32_t perLine = static_cast<uint32_t>(width_ / 8);
      if (off >= perLine * height_) return 0;
      const uint8_t* p = &pixels_[(off / perLine) * width_ + (off % perLine) * 8];
      for (int plane = 0; plane < 4; ++plane) {
        uint8_t v = 0;
        for (int b = 0; b < 8; ++b) v = static_cast<uint8_t>(v | (((p[b] >> plane) & 1) << (7 - b)));
        latch_[plane] = v;
      }
      return latch_[gcReadMap_ & 3];
    }
    default: return 0;
  }
}

void VirtualPc::writeGraphics(uint32_t off, uint8_t value) {
  const VideoModeInfo* m = hercGraphics_ ? &kHerculesGraphics : state_.mode;
  switch (m->layout) {
    case PixelLayout::kCga2Bit:
    case PixelLayout::kCga1Bit: {
      bool two = m->layout == PixelLayout::kCga2Bit;
      uint32_t within = off & 0x1FFF;
      int row = static_cast<int>((within / 80) * 2 + (off >> 13));
      int xb = static_cast<int>(within % 80);
      if (row >= 200) return;
      int per = two ? 4 : 8, bits = two ? 2 : 1;
      for (int i = 0; i < per; ++i)
        pixels_[row * width_ + xb * per + i] =
            static_cast<uint8_t>((value >> (8 - bits * (i + 1))) & (two ? 3 : 1));
      return;
    }
    case PixelLayout::kHercules: {
      int row, xb;
      if (!herculesCell(off, &row, &xb)) return;
      for (int b = 0; b < 8; ++b) pixels_[row * 720 + xb * 8 + b] = (value >> (7 - b)) & 1;
      return;
    }
    case PixelLayout::kLinear8:
      if (off < pixels_.size()) pixels_[off] = value;
      return;
    case PixelLayout::kPlanar: {
      uint32_t perLine = static_cast<uint32_t>(width_ / 8);
      if (off >= perLine * height_) return;
      uint8_t* p = &pixels_[(off / perLine) * width_ + (off % perLine) * 8];
      int planes = m->bitsPerPixel == 1 ? 1 : 4;
      for (int plane = 0; plane < planes; ++plane) {
        if (!(seqMapMask_ & (1 << plane))) continue;
        // Write mode 0: bits outside the bit mask come from the latches.
        uint8_t v = static_cast<uint8_t>((value & gcBitMask_) | (latch_[plane] & ~gcBitMask_));
        for (int b = 0; b < 8; ++b) {
          uint8_t bit = static_cast<uint8_t>(1 << plane);
          p[b] = static_cast<uint8_t>(((v >> (7 - b)) & 1) ? (p[b] | bit) : (p[b] & ~bit));
        }
      }
      return;
    }
    default: return;
  }
}

uint8_t VirtualPc::readByte(uint32_t address) {
  address &= kMemorySize - 1;
  uint32_t off;
  if (inGraphics() && graphicsAddress(address, &off)) return readGraphics(off);
  return memory_[address];
}

void VirtualPc::writeByte(uint32_t address, uint8_t value) {
  address &= kMemorySize - 1;
  if (address >= 0xC0000) return;  // ROM
  uint32_t off;
  if (inGraphics() && graphicsAddress(address, &off)) {
    writeGraphics(off, value);
    return;
  }
  memory_[address] = value;
}

uint8_t* VirtualPc::pixels(int* width, int* height) {
  if (!inGraphics()) {
    *width = *height = 0;
    return nullptr;
  }
  *width = width_;
  *height = height_;
  return pixels_.data();
}

// ---------------------------------------------------------------------------
// Ports

uint8_t VirtualPc::inPort(uint16_t port) {
  bool mode7 = state_.mode && state_.mode->number == 7 &&
               (activeSecond_ ? config_.secondCard : config_.card) == VideoCard::kVga;
  int colour = crtcOwner(config_, false, mode7), mono = crtcOwner(config_, true, mode7);
  VideoCard vga = vgaLike();
  switch (port) {
    case 0x3D4: if (colour >= 0) return crtcIndexOf_[colour]; break;
    case 0x3D5: if (colour >= 0) return state_.crtc[colour][crtcIndexOf_[colour] & 0x1F]; break;
    case 0x3B4: if (mono >= 0) return crtcIndexOf_[mono]; break;
    case 0x3B5: if (mono >= 0) return state_.crtc[mono][crtcIndexOf_[mono] & 0x1F]; break;
    case 0x3DA:
      if (colour >= 0) {
        attrFlipFlop_ = false;
        ++statusReads_;
        return (statusReads_ & 1) ? 0x09 : 0x00;  // retrace on, off, on...
      }
      break;
    case 0x3BA:
      if (mono >= 0) {
        VideoCard card = mono == 0 ? config_.card : config_.secondCard;
        ++statusReads_;
        uint8_t v = (statusReads_ & 1) ? 0x09 : 0x00;
        if (isHercules(card)) {
          // Vertical sync in bit 7 changes every 64 reads; bits 4-6 the model.
          if ((statusReads_ >> 6) & 1) v |= 0x80;
          if (card == VideoCard::kHerculesPlus) v |= 0x10;
          if (card == VideoCard::kHerculesInColor) v |= 0x50;
        } else if (card == VideoCard::kMda) {
          v |= 0xF0;
        }
        attrFlipFlop_ = false;
        return v;
      }
      break;
    case 0x3C1:
      if (vga == VideoCard::kVga) {
        uint8_t i = attrIndex_ & 0x1F;
        if (i < 16) return state_.paletteRegisters[i];
        if (i == 0x10) return state_.attributeMode;
        if (i == 0x11) return state_.overscan;
        return 0;
      }
      break;
    case 0x3C4: if (vga == VideoCard::kVga) return seqIndex_; break;
    case 0x3C5: if (vga == VideoCard::kVga && seqIndex_ == 2) return seqMapMask_; break;
    case 0x3CE: if (vga == VideoCard::kVga) return gcIndex_; break;
    case 0x3CF:
      if (vga == VideoCard::kVga) {
        if (gcIndex_ == 4) return gcReadMap_;
        if (gcIndex_ == 8) return gcBitMask_;
        return 0;
      }
      break;
    case 0x3C8: if (vga == VideoCard::kVga || vga == VideoCard::kMcga) return dacWrite_; break;
    case 0x3C9:
      if (vga == VideoCard::kVga || vga == VideoCard::kMcga) {
        uint8_t v = state_.dac[dacRead_][dacReadPart_];
        if (++dacReadPart_ == 3) {
          dacReadPart_ = 0;
          ++dacRead_;
        }
        return v;
      }
      break;
    default: break;
  }
  return 0xFF;  // nothing answers
}

void VirtualPc::outPort(uint16_t port, uint8_t value) {
  bool mode7 = state_.mode && state_.mode->number == 7 &&
               (activeSecond_ ? config_.secondCard : config_.card) == VideoCard::kVga;
  int colour = crtcOwner(config_, false, mode7), mono = crtcOwner(config_, true, mode7);
  VideoCard vga = vgaLike();
  switch (port) {
    case 0x3D4: if (colour >= 0) crtcIndexOf_[colour] = value; break;
    case 0x3D5: if (colour >= 0) state_.crtc[colour][crtcIndexOf_[colour] & 0x1F] = value; break;
    case 0x3B4: if (mono >= 0) crtcIndexOf_[mono] = value; break;
    case 0x3B5: if (mono >= 0) state_.crtc[mono][crtcIndexOf_[mono] & 0x1F] = value; break;
    case 0x3B8:
      if (mono >= 0 && isHercules(mono == 0 ? config_.card : config_.secondCard)) {
        state_.herculesControl = value;
        bool graphics = (value & 0x02) && (state_.herculesConfig & 0x01);
        if (graphics != hercGraphics_) {
          setHerculesGraphics(graphics);
          if (!graphics) leftGraphics();
        }
      }
      break;
    case 0x3BF:
      if (mono >= 0 && isHercules(mono == 0 ? config_.card : config_.secondCard))
        state_.herculesConfig = value;
      break;
    case 0x3D9:
      if (cardHas(VideoCard::kCga) || cardHas(VideoCard::kMcga)) state_.colourSelect = value;
      break;
    case 0x3C0:
      if (vga == VideoCard::kVga || vga == VideoCard::kEga) {
        if (!attrFlipFlop_) {
          attrIndex_ = value;
        } else {
          uint8_t i = attrIndex_ & 0x1F;
          if (i < 16) setPaletteRegister(i, value);
          else if (i == 0x10) state_.attributeMode = value;
          else if (i == 0x11) state_.overscan = value;
        }
        attrFlipFlop_ = !attrFlipFlop_;
      }
      break;
    case 0x3C4: if (vga == VideoCard::kVga || vga == VideoCard::kEga) seqIndex_ = value; break;
    case 0x3C5:
      if ((vga == VideoCard::kVga || vga == VideoCard::kEga) && seqIndex_ == 2) seqMapMask_ = value & 0x0F;
      break;
    case 0x3CE: if (vga == VideoCard::kVga || vga == VideoCard::kEga) gcIndex_ = value; break;
    case 0x3CF:
      if (vga == VideoCard::kVga || vga == VideoCard::kEga) {
        if (gcIndex_ == 4) gcReadMap_ = value & 3;
        if (gcIndex_ == 8) gcBitMask_ = value;
      }
      break;
    case 0x3C7:
      if (vga == VideoCard::kVga || vga == VideoCard::kMcga) {
        dacRead_ = value;
        dacReadPart_ = 0;
      }
      break;
    case 0x3C8:
      if (vga == VideoCard::kVga || vga == VideoCard::kMcga) {
        dacWrite_ = value;
        dacWritePart_ = 0;
      }
      break;
    case 0x3C9:
      if (vga == VideoCard::kVga || vga == VideoCard::kMcga) {
        state_.dac[dacWrite_][dacWritePart_] = value & 0x3F;
        if (++dacWritePart_ == 3) {
          dacWritePart_ = 0;
          ++dacWrite_;
        }
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// The video BIOS

const uint8_t* VirtualPc::textMemory() const {
  uint32_t base = (state_.mode && state_.mode->number == 7) ? kMonoText : kColourText;
  return &memory_[base + (bdaWord(0x4E) & 0x7FFF)];
}

int VirtualPc::textRows() const {
  VideoCard active = activeSecond_ ? config_.secondCard : config_.card;
  bool ega = active == VideoCard::kEga || active == VideoCard::kVga || active == VideoCard::kMcga;
  return ega ? memory_[kBda + 0x84] + 1 : 25;
}

void VirtualPc::cursor(int* column, int* row, bool* visible) const {
  const uint8_t* crtc = state_.crtc[activeSecond_ ? 1 : 0];
  int location = ((crtc[0x0E] << 8) | crtc[0x0F]) - (bdaWord(0x4E) / 2);
  int cols = std::max<int>(1, bdaWord(0x4A));
  *column = location >= 0 ? location % cols : 0;
  *row = location >= 0 ? location / cols : 0;
  uint8_t start = crtc[0x0A], end = crtc[0x0B] & 0x1F;
  *visible = !(start & 0x20) && (start & 0x1F) <= end;
}

void VirtualPc::syncCursorToCrtc() {
  int page = memory_[kBda + 0x62];
  int cols = std::max<int>(1, bdaWord(0x4A));
  int location = bdaWord(0x4E) / 2 + memory_[kBda + 0x51 + 2 * page] * cols +
                 memory_[kBda + 0x50 + 2 * page];
  uint8_t* crtc = state_.crtc[activeSecond_ ? 1 : 0];
  crtc[0x0E] = static_cast<uint8_t>(location >> 8);
  crtc[0x0F] = static_cast<uint8_t>(location);
}

void VirtualPc::teletype(uint8_t ch) {
  int page = memory_[kBda + 0x62];
  int col = memory_[kBda + 0x50 + 2 * page], row = memory_[kBda + 0x51 + 2 * page];
  int cols = std::max<int>(1, bdaWord(0x4A)), rows = textRows();
  switch (ch) {
    case 7: ++bells_; bell(); return;
    case 8: if (col > 0) --col; break;
    case 10: ++row; break;
    case 13: col = 0; break;
    default:
      if (!inGraphics()) {
        uint8_t* cell = &memory_[(textMemory() - memory_.data()) + (row * cols + col) * 2];
        cell[0] = ch;
      }
      if (++col >= cols) {
        col = 0;
        ++row;
      }
  }
  if (row >= rows) {
    Registers s;
    s.ax = 0x0601;
    s.bx = 0x0700;
    s.cx = 0;
    s.dx = static_cast<uint16_t>(((rows - 1) << 8) | (cols - 1));
    scroll(s, true);
    row = rows - 1;
  }
  memory_[kBda + 0x50 + 2 * page] = static_cast<uint8_t>(col);
  memory_[kBda + 0x51 + 2 * page] = static_cast<uint8_t>(row);
  syncCursorToCrtc();
}

void VirtualPc::scroll(const Registers& r, bool up) {
  if (inGraphics()) return;
  int cols = std::max<int>(1, bdaWord(0x4A)), rows = textRows();
  int top = highByte(r.cx), left = lowByte(r.cx);
  int bottom = std::min<int>(highByte(r.dx), rows - 1), right = std::min<int>(lowByte(r.dx), cols - 1);
  if (top > bottom || left > right) return;
  int lines = lowByte(r.ax);
  int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = height;
  uint8_t attr = highByte(r.bx);
  uint8_t* mem = &memory_[textMemory() - memory_.data()];
  auto cell = [&](int y, int x) { return mem + (y * cols + x) * 2; };
  for (int i = 0; i < height; ++i) {
    int y = up ? top + i : bottom - i;
    int from = up ? y + lines : y - lines;
    for (int x = left; x <= right; ++x) {
      uint8_t* c = cell(y, x);
      if (from >= top && from <= bottom) {
        c[0] = cell(from, x)[0];
        c[1] = cell(from, x)[1];
      } else {
        c[0] = ' ';
        c[1] = attr;
      }
    }
  }
}

void VirtualPc::videoBios(Registers& r) {
  uint8_t ah = highByte(r.ax), al = lowByte(r.ax);
  ++biosCalls_[ah];
  VideoCard active = activeSecond_ ? config_.secondCard : config_.card;
  bool vga = vgaLike() == VideoCard::kVga, egaOrVga = vga || vgaLike() == VideoCard::kEga;
  bool dac = vga || vgaLike() == VideoCard::kMcga;
  bool activeEgaLike = active == VideoCard::kEga || active == VideoCard::kVga || active == VideoCard::kMcga;
  int page = memory_[kBda + 0x62];
  int cols = std::max<int>(1, bdaWord(0x4A));
  switch (ah) {
    case 0x00:
      if (active == VideoCard::kNone && config_.secondCard == VideoCard::kNone) break;
      setMode(al & 0x7F, false, !(al & 0x80));
      break;
    case 0x01: {
      memory_[kBda + 0x60] = lowByte(r.cx);
      memory_[kBda + 0x61] = highByte(r.cx);
      uint8_t* crtc = state_.crtc[activeSecond_ ? 1 : 0];
      crtc[0x0A] = highByte(r.cx);
      crtc[0x0B] = lowByte(r.cx);
      break;
    }
    case 0x02: {
      int p = highByte(r.bx) & 7;
      memory_[kBda + 0x50 + 2 * p] = lowByte(r.dx);
      memory_[kBda + 0x51 + 2 * p] = highByte(r.dx);
      if (p == page) syncCursorToCrtc();
      break;
    }
    case 0x03: {
      int p = highByte(r.bx) & 7;
      r.dx = static_cast<uint16_t>((memory_[kBda + 0x51 + 2 * p] << 8) | memory_[kBda + 0x50 + 2 * p]);
      r.cx = static_cast<uint16_t>((memory_[kBda + 0x61] << 8) | memory_[kBda + 0x60]);
      break;
    }
    case 0x05:
      if (!inGraphics() && al < 8) {
        memory_[kBda + 0x62] = al;
        bdaWord(0x4E, static_cast<uint16_t>(al * bdaWord(0x4C)));
        syncCursorToCrtc();
      }
      break;
    case 0x06:
    case 0x07: scroll(r, ah == 0x06); break;
    case 0x08:
    case 0x09:
    case 0x0A: {
      if (inGraphics()) break;
      int p = highByte(r.bx) & 7;
      uint32_t base = static_cast<uint32_t>((textMemory() - memory_.data()) - bdaWord(0x4E) + p * bdaWord(0x4C));
      int pos = memory_[kBda + 0x51 + 2 * p] * cols + memory_[kBda + 0x50 + 2 * p];
      if (ah == 0x08) {
        uint32_t a = base + pos * 2;
        r.ax = static_cast<uint16_t>((memory_[a + 1] << 8) | memory_[a]);
        break;
      }
      int limit = cols * textRows();
      for (int i = 0; i < r.cx && pos + i < limit; ++i) {
        uint32_t a = base + (pos + i) * 2;
        memory_[a] = al;
        if (ah == 0x09) memory_[a + 1] = lowByte(r.bx);
      }
      break;
    }
    case 0x0B: {
      uint8_t bh = highByte(r.bx), bl = lowByte(r.bx);
      if (active == VideoCard::kCga || active == VideoCard::kMcga) {
        if (bh == 0) state_.colourSelect = static_cast<uint8_t>((state_.colourSelect & 0xE0) | (bl & 0x1F));
        else if (bh == 1) state_.colourSelect = static_cast<uint8_t>((state_.colourSelect & ~0x20) | ((bl & 1) << 5));
      } else if (active == VideoCard::kEga || active == VideoCard::kVga) {
        if (bh == 0) {
          state_.paletteRegisters[0] = kDefaultPalette[bl & 0x0F];
          state_.overscan = kDefaultPalette[bl & 0x0F];
          cgaIntensity_ = bl & 0x10;
        } else if (bh == 1) {
          cgaPalette_ = bl & 1;
        }
        uint8_t n = state_.mode ? state_.mode->number : 0;
        if (n == 4 || n == 5)
          for (int i = 0; i < 3; ++i) {
            uint8_t c = kCgaPaletteColours[cgaPalette_][i];
            state_.paletteRegisters[i + 1] = cgaIntensity_ ? static_cast<uint8_t>(c | 0x38)
                                                           : kDefaultPalette[c];
          }
      }
      break;
    }
    case 0x0C:
    case 0x0D: {
      int w, h;
      uint8_t* px = pixels(&w, &h);
      if (!px || r.cx >= w || r.dx >= h) break;
      uint8_t& p = px[r.dx * w + r.cx];
      if (ah == 0x0D) {
        r.ax = static_cast<uint16_t>((r.ax & 0xFF00) | p);
      } else {
        p = (al & 0x80) ? static_cast<uint8_t>(p ^ (al & 0x7F)) : al;
      }
      break;
    }
    case 0x0E: teletype(al); break;
    case 0x0F:
      r.ax = static_cast<uint16_t>((cols << 8) | memory_[kBda + 0x49]);
      r.bx = static_cast<uint16_t>((page << 8) | lowByte(r.bx));
      break;
    case 0x10: {
      uint8_t bl = lowByte(r.bx), bh = highByte(r.bx);
      uint32_t table = linearAddress(r.es, r.dx);
      switch (al) {
        case 0x00: if (egaOrVga) setPaletteRegister(bl, bh); break;
        case 0x01: if (egaOrVga) state_.overscan = bh; break;
        case 0x02:
          if (egaOrVga) {
            for (int i = 0; i < 16; ++i) setPaletteRegister(static_cast<uint8_t>(i), readByte(table + i));
            state_.overscan = readByte(table + 16);
          }
          break;
        case 0x03:
          if (egaOrVga) state_.attributeMode = static_cast<uint8_t>((state_.attributeMode & ~0x08) | (bl ? 0x08 : 0));
          break;
        case 0x07: if (vga && bl < 16) r.bx = static_cast<uint16_t>((state_.paletteRegisters[bl] << 8) | bl); break;
        case 0x08: if (vga) r.bx = static_cast<uint16_t>((state_.overscan << 8) | bl); break;
        case 0x09:
          if (vga) {
            for (int i = 0; i < 16; ++i) writeByte(table + i, state_.paletteRegisters[i]);
            writeByte(table + 16, state_.overscan);
          }
          break;
        case 0x10:
          if (dac) {
            uint8_t i = lowByte(r.bx);
            state_.dac[i][0] = highByte(r.dx) & 0x3F;
            state_.dac[i][1] = highByte(r.cx) & 0x3F;
            state_.dac[i][2] = lowByte(r.cx) & 0x3F;
          }
          break;
        case 0x12:
          if (dac)
            for (int k = 0; k < r.cx && r.bx + k < 256; ++k)
              for (int c = 0; c < 3; ++c) state_.dac[r.bx + k][c] = readByte(table + k * 3 + c) & 0x3F;
          break;
        case 0x15:
          if (dac) {
            uint8_t i = lowByte(r.bx);
            r.dx = static_cast<uint16_t>((state_.dac[i][0] << 8) | lowByte(r.dx));
            r.cx = static_cast<uint16_t>((state_.dac[i][1] << 8) | state_.dac[i][2]);
          }
          break;
        case 0x17:
          if (dac)
            for (int k = 0; k < r.cx && r.bx + k < 256; ++k)
              for (int c = 0; c < 3; ++c) writeByte(table + k * 3 + c, state_.dac[r.bx + k][c]);
          break;
        default: break;
      }
      break;
    }
    case 0x11:
      if (al == 0x30 && activeEgaLike) {
        r.cx = bdaWord(0x85);
        r.dx = static_cast<uint16_t>((r.dx & 0xFF00) | memory_[kBda + 0x84]);
        r.es = 0xC000;
        r.bp = 0x0100;
      }
      break;
    case 0x12:
      if (lowByte(r.bx) == 0x10 && egaOrVga) {
        VideoCard e = vgaLike();
        Monitor mon = config_.card == e ? config_.monitor : config_.secondMonitor;
        bool mono = mon == Monitor::kMono || mon == Monitor::kAnalogueMono;
        r.bx = static_cast<uint16_t>(((mono ? 1 : 0) << 8) | 0x03);
        // Switch setting: 9 enhanced colour, 0Bh monochrome, 8 colour.
        uint8_t sw = mono ? 0x0B : (mon == Monitor::kColour ? 0x08 : 0x09);
        r.cx = sw;
      }
      break;
    case 0x1A:
      if (al == 0x00 && (vgaLike() == VideoCard::kVga || vgaLike() == VideoCard::kMcga) && !config_.oldBios) {
        auto code = [](VideoCard c, Monitor m) -> uint8_t {
          switch (c) {
            case VideoCard::kMda:
            case VideoCard::kHercules:
            case VideoCard::kHerculesPlus:
            case VideoCard::kHerculesInColor: return 1;
            case VideoCard::kCga: return 2;
            case VideoCard::kEga: return m == Monitor::kMono ? 5 : 4;
            case VideoCard::kVga: return m == Monitor::kAnalogueMono ? 7 : 8;
            case VideoCard::kMcga:
              return m == Monitor::kAnalogueMono ? 11 : (m == Monitor::kAnalogueColour ? 12 : 10);
            case VideoCard::kNone: break;
          }
          return 0;
        };
        uint8_t first = code(config_.card, config_.monitor);
        uint8_t second = code(config_.secondCard, config_.secondMonitor);
        if (activeSecond_) std::swap(first, second);
        r.ax = static_cast<uint16_t>((r.ax & 0xFF00) | 0x1A);
        r.bx = static_cast<uint16_t>((second << 8) | first);
      }
      break;
    case 0x6F:
      if (vga && (config_.chips & kChipVideo7)) {
        if (al == 0x00) {
          r.bx = 0x5637;  // "V7"
        } else if (al == 0x04) {
          r.ax = static_cast<uint16_t>((r.ax & 0xFF00) | memory_[kBda + 0x49]);
        } else if (al == 0x05) {
          uint8_t bl = lowByte(r.bx);
          if (findVideoMode(bl, true)) setMode(bl, true, true);
          else setMode(bl, false, true);
        }
      }
      break;
    case 0xFE:
      if (config_.shadowBuffer) {
        r.es = config_.shadowSegment;
        r.di = 0;
      }
      break;
    case 0xFF:
      if (config_.shadowBuffer) {
        uint32_t from = linearAddress(config_.shadowSegment, r.di);
        uint32_t to = static_cast<uint32_t>(textMemory() - memory_.data()) + r.di;
        for (uint32_t i = 0; i < static_cast<uint32_t>(r.cx) * 2 && to + i < kColourText + 0x8000; ++i)
          memory_[to + i] = memory_[(from + i) & (kMemorySize - 1)];
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// The mouse driver

void VirtualPc::setMouseForTest(int buttons, int column, int row) {
  testButtons_ = buttons;
  testColumn_ = column;
  testRow_ = row;
}

void VirtualPc::mouseButtons(int* buttons, int* column, int* row) {
  *buttons = testButtons_;
  *column = testColumn_;
  *row = testRow_;
}

void VirtualPc::mouseDriver(Registers& r) {
  if (!config_.mouse) return;
  switch (r.ax) {
    case 0x0000:
      r.ax = 0xFFFF;
      r.bx = 2;
      mouseReset_ = true;
      pointerCounter_ = -1;
      mouseMinX_ = 0;
      mouseMaxX_ = 639;
      mouseMinY_ = 0;
      mouseMaxY_ = 199;
      screenMask_ = 0xFFFF;
      cursorMask_ = 0x7700;
      mouseReset();
      break;
    case 0x0001: if (pointerCounter_ < 0) ++pointerCounter_; break;
    case 0x0002: --pointerCounter_; break;
    case 0x0003: {
      int buttons, col, row;
      mouseButtons(&buttons, &col, &row);
      r.bx = static_cast<uint16_t>(buttons);
      r.cx = static_cast<uint16_t>(std::clamp(col * 8, mouseMinX_, mouseMaxX_));
      r.dx = static_cast<uint16_t>(std::clamp(row * 8, mouseMinY_, mouseMaxY_));
      break;
    }
    case 0x0007:
      mouseMinX_ = std::min<int>(r.cx, r.dx);
      mouseMaxX_ = std::max<int>(r.cx, r.dx);
      break;
    case 0x0008:
      mouseMinY_ = std::min<int>(r.cx, r.dx);
      mouseMaxY_ = std::max<int>(r.cx, r.dx);
      break;
    case 0x000A:
      if (r.bx == 0) {
        screenMask_ = r.cx;
        cursorMask_ = r.dx;
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// What the adapter shows

void VirtualPc::present() {
  ++presents_;
  if (inGraphics()) showGraphics();
  else showText();
}

void VirtualPc::rgbOfIndex(uint8_t index, uint8_t rgb[3]) const {
  VideoCard active = activeSecond_ ? config_.secondCard : config_.card;
  Monitor mon = activeSecond_ ? config_.secondMonitor : config_.monitor;
  const VideoModeInfo* m = hercGraphics_ ? &kHerculesGraphics : state_.mode;
  if (hercGraphics_ || isHercules(active)) {
    setRgb(rgb, index & 1 ? 0xFFFFFF : 0x000000);
    return;
  }
  uint8_t n = m->number;
  if (active == VideoCard::kCga || (active == VideoCard::kMcga && n <= 6)) {
    uint8_t cs = state_.colourSelect;
    if (n == 6) {
      setRgb(rgb, index & 1 ? kPcColours[cs & 0x0F] : 0);
      return;
    }
    index &= 3;
    if (index == 0) {
      setRgb(rgb, kPcColours[cs & 0x0F]);
      return;
    }
    // Mode 5 (colour burst off) shows cyan, red and light grey.
    static const uint8_t kBurstOff[3] = {3, 4, 7};
    uint8_t c = n == 5 ? kBurstOff[index - 1] : kCgaPaletteColours[(cs >> 5) & 1][index - 1];
    setRgb(rgb, kPcColours[c | ((cs & 0x10) ? 8 : 0)]);
    return;
  }
  if (active == VideoCard::kEga) {
    uint8_t v = state_.paletteRegisters[index & 0x0F];
    if (mon == Monitor::kMono) {
      uint32_t g = (v & 0x08) ? ((v & 0x10) ? 0xFFFFFF : 0xAAAAAA) : 0;
      setRgb(rgb, g);
    } else {
      setRgb(rgb, egaColour(v));
    }
    return;
  }
  // VGA and MCGA: through the palette registers (below 256 colours) to the DAC.
  uint8_t d = index;
  if ((active == VideoCard::kVga && m->bitsPerPixel < 8) || (active == VideoCard::kMcga && n == 0x11))
    d = state_.paletteRegisters[index & 0x0F];
  rgb[0] = scale6(state_.dac[d][0]);
  rgb[1] = scale6(state_.dac[d][1]);
  rgb[2] = scale6(state_.dac[d][2]);
}

bool VirtualPc::screenRgb(std::vector<uint8_t>& rgb, int* width, int* height) const {
  if (!inGraphics()) return false;
  *width = width_;
  *height = height_;
  // One lookup per index value, not per pixel.
  uint8_t table[256][3];
  for (int i = 0; i < 256; ++i) rgbOfIndex(static_cast<uint8_t>(i), table[i]);
  rgb.resize(pixels_.size() * 3);
  uint8_t* out = rgb.data();
  for (uint8_t p : pixels_) {
    out[0] = table[p][0];
    out[1] = table[p][1];
    out[2] = table[p][2];
    out += 3;
  }
  return true;
}

MachineConfig terminalMachineConfig(int textRows) {
  MachineConfig c;
  c.card = VideoCard::kVga;
  c.monitor = Monitor::kAnalogueColour;
  c.chips = kChipTseng | kChipParadise | kChipVideo7;
  c.textRows = textRows;
  c.mouse = true;
  return c;
}

}  // namespace platform
