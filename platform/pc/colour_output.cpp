// Colour output: what the adapter shows, as RGB through its palette
// registers, DAC or CGA colour select and its monitor (see virtual_pc.h).
#include "platform/pc/virtual_pc.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/bios_data_area.h"
#include "platform/pc/virtual_pc_internal.h"

namespace platform {

namespace {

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

void VirtualPc::present() {
  ++presents_;
  if (inGraphics())
    showGraphics();
  else
    showText();
}

void VirtualPc::rgbOfIndex(uint8_t index, uint8_t rgb[3]) const {
  VideoCard active = activeCard();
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
  if ((active == VideoCard::kVga && m->bitsPerPixel < 8) ||
      (active == VideoCard::kMcga && n == 0x11))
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

}  // namespace platform
