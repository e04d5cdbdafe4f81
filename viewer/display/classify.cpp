// Classification of a picture into a display type (see classify.h).
#include "viewer/display/classify.h"

#include <string>

#include "viewer/display/display_status.h"

namespace display {

// Picks the display type number for a PCX picture from its size, depth and planes and from the
// Super-VGA chip present. The chip is asked for first through the video BIOS, then by searching
// the first 500 bytes of the ROM at segment C000h for a maker's name. The type table is tried with
// the header's resolution and, if that fits nothing, with the size worked out from its corners.
SvgaChip probeSvgaChip(platform::PcMachine& pc) {
  platform::Registers r;
  r.ax = 0x6F00;
  pc.videoBios(r);
  if (r.bx == 0x5637) return SvgaChip::kVideo7;  // "V7"
  std::string rom(500, '\0');
  for (uint32_t i = 0; i < 500; ++i)
    rom[i] =
        static_cast<char>(pc.readByte(platform::linearAddress(0xC000, static_cast<uint16_t>(i))));
  if (rom.find("PARADISE") != std::string::npos) return SvgaChip::kParadise;
  if (rom.find("Tseng") != std::string::npos) return SvgaChip::kTseng;
  return SvgaChip::kNone;
}

int displayTypeFor(long w, long h, uint8_t bits, uint8_t planes, SvgaChip chip) {
  // Three-plane pictures share the four-plane types; the tests below know only 1 and 4.
  if (planes == 3) planes = 4;
  bool v7 = chip == SvgaChip::kVideo7, paradise = chip == SvgaChip::kParadise;
  bool mono = planes == 1 && bits == 1;
  // Tseng has no types of its own and takes the third value, as when no chip is found.
  auto byChip = [&](int video7, int par, int other) {
    return v7 ? video7 : (paradise ? par : other);
  };
  // Height is not looked at for this width, and the depth of 2 bits is tested before the planes.
  if (w == 320) {
    if (bits == 2) return 0;
    if (planes == 4) return 2;
    if (bits == 8) return 8;
    return -1;
  }
  if (w == 640) {
    if (h == 200) {
      if (planes == 1) return 1;
      if (planes == 4) return 3;
    } else if (h == 350) {
      if (mono) return 4;
      if (planes == 4) return 5;
      if (bits == 8) return byChip(20, 17, 11);
    } else if (h == 400 || h == 480) {
      // These two must precede the general 8-bit test below, which would give 20 or 17 instead of
      // the 400-line types 19 and 16.
      if (h == 400 && planes == 1 && bits == 8 && v7) return 19;
      if (h == 400 && planes == 1 && bits == 8 && paradise) return 16;
      if (mono) return 6;
      if (planes == 4) return 7;
      if (bits == 8) return byChip(20, 17, 12);
    }
    return -1;
  }
  if (w == 720 && h == 348) return 9;
  if (w == 800 && h == 600) {
    if (mono) return byChip(18, 15, 10);
    if (planes == 4) return byChip(18, 14, 10);
    if (bits == 8) return byChip(21, 17, 13);
  }
  return -1;
}

int16_t classifyPictureOn(platform::PcMachine& pc, std::string_view bytes) {
  PcxHeader h;
  if (!readPcxHeader(bytes, &h)) return kNotPcx;
  SvgaChip chip = probeSvgaChip(pc);
  // The resolution fields need not hold a screen size: 300 by 300, for instance, matches no type
  // and leads to the corners.
  int type = displayTypeFor(h.hRes, h.vRes, h.bitsPerPixel, h.planes, chip);
  if (type < 0) {
    // The header's words, subtracted as 16-bit words: Xmin FFFFh with Xmax
    // 318 is 320 wide.
    uint16_t width = static_cast<uint16_t>(h.xMax - h.xMin + 1);
    // Wraps like the width: corners 0 and FFFFh give 0, which matches no type.
    uint16_t height = static_cast<uint16_t>(h.yMax - h.yMin + 1);
    type = displayTypeFor(width, height, h.bitsPerPixel, h.planes, chip);
  }
  return type < 0 ? kNoDisplayType : static_cast<int16_t>(type);
}

}  // namespace display
