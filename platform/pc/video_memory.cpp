// Video memory: text and graphics in each mode's own layout over the
// adapter's indexed pixels, and the Hercules card's switch between text
// and graphics memory (see virtual_pc.h).
#include "platform/pc/virtual_pc.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/bios_data_area.h"
#include "platform/pc/virtual_pc_internal.h"

namespace platform {

// Regions of video memory in the Hercules interleave: 4 banks of 8 KiB,
// 90 bytes per line.
static bool herculesCell(uint32_t offset, int* row, int* xbyte) {
  // Each bank holds every fourth line, so the bank number is the line's remainder modulo 4. Offset
  // 0x205A is bank 1, byte 90 within it: line (90 / 90) * 4 + 1 = 5, byte column 0. The offset
  // must be below 0x8000, or the bank would exceed 3.
  uint32_t bank = offset >> 13, within = offset & 0x1FFF;
  *row = static_cast<int>((within / 90) * 4 + bank);
  *xbyte = static_cast<int>(within % 90);
  // 348 lines use 87 * 90 = 7830 bytes of each 8192-byte bank; the tail of the bank maps to no
  // visible line.
  return *row < 348;
}

// The same in the CGA interleave: 2 banks of 8 KiB (even and odd lines),
// 80 bytes per line.
static bool cgaCell(uint32_t offset, int* row, int* xbyte) {
  // Offset 0x2050 is bank 1, byte 80 within it: line (80 / 80) * 2 + 1 = 3. The 192 bytes after
  // the first 8000 of a bank are off screen.
  uint32_t within = offset & 0x1FFF;
  *row = static_cast<int>((within / 80) * 2 + (offset >> 13));
  *xbyte = static_cast<int>(within % 80);
  return *row < 200;
}

void VirtualPc::setHerculesGraphics(bool on) {
  // A repeated switch must do nothing: turning on again would rebuild the pixels from memory bytes
  // that graphics writes no longer update, and turning off again would read an emptied buffer.
  if (on == hercGraphics_) return;
  if (on) {
    // The card shows its memory as pixels from now on.
    width_ = 720;
    height_ = 348;
    pixels_.assign(720 * 348, 0);
    for (uint32_t off = 0; off < 0x8000; ++off) {
      int row, xb;
      // Off-screen bytes are skipped in both directions, so memory_ keeps their old contents
      // through a round trip.
      if (!herculesCell(off, &row, &xb)) continue;
      uint8_t v = memory_[kMonoText + off];
      // The top bit is the leftmost pixel: 0x80 lights only pixel xb * 8.
      for (int b = 0; b < 8; ++b) pixels_[row * 720 + xb * 8 + b] = (v >> (7 - b)) & 1;
    }
    hercGraphics_ = true;
  } else {
    // Packs the picture back into bytes before the pixels are dropped, so text memory then shows
    // what was drawn, as on a card with one shared memory.
    for (uint32_t off = 0; off < 0x8000; ++off) {
      int row, xb;
      if (!herculesCell(off, &row, &xb)) continue;
      uint8_t v = 0;
      for (int b = 0; b < 8; ++b)
        v = static_cast<uint8_t>(v | ((pixels_[row * 720 + xb * 8 + b] & 1) << (7 - b)));
      memory_[kMonoText + off] = v;
    }
    hercGraphics_ = false;
    // Zero sizes also keep setMode from taking this buffer for a picture it could preserve.
    width_ = height_ = 0;
    pixels_.clear();
  }
}

// Turns an address into an offset in the current mode's window. False means the address is
// ordinary memory, and the offset is then left unset.
bool VirtualPc::graphicsAddress(uint32_t address, uint32_t* offset) const {
  // Tested before the BIOS mode because the Hercules switch is made through ports, which leave
  // state_.mode as it was, possibly null.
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
    default:
      return false;
  }
}

// Takes an offset from graphicsAddress, which has already ruled out a missing mode. It can't be
// const, since a planar read fills the latches.
uint8_t VirtualPc::readGraphics(uint32_t off) {
  const VideoModeInfo* m = hercGraphics_ ? &kHerculesGraphics : state_.mode;
  switch (m->layout) {
    case PixelLayout::kCga2Bit:
    case PixelLayout::kCga1Bit: {
      bool two = m->layout == PixelLayout::kCga2Bit;
      int row, xb;
      if (!cgaCell(off, &row, &xb)) return 0;
      uint8_t v = 0;
      int per = two ? 4 : 8, bits = two ? 2 : 1;
      // The first pixel lands in the highest bits: four-colour pixels 1, 2, 3, 0 give 0x40 + 0x20
      // + 0x0C = 0x6C.
      for (int i = 0; i < per; ++i)
        v = static_cast<uint8_t>(
            v | ((pixels_[row * width_ + xb * per + i] & (two ? 3 : 1)) << (8 - bits * (i + 1))));
      return v;
    }
    case PixelLayout::kHercules: {
      int row, xb;
      if (!herculesCell(off, &row, &xb)) return 0;
      uint8_t v = 0;
      for (int b = 0; b < 8; ++b)
        v = static_cast<uint8_t>(v | ((pixels_[row * 720 + xb * 8 + b] & 1) << (7 - b)));
      return v;
    }
    case PixelLayout::kLinear8:
      return off < pixels_.size() ? pixels_[off] : 0;
    case PixelLayout::kPlanar: {
      uint32_t perLine = static_cast<uint32_t>(width_ / 8);
      if (off >= perLine * height_) return 0;
      const uint8_t* p = &pixels_[(off / perLine) * width_ + (off % perLine) * 8];
      // All four latches are filled whichever plane is returned, because the next planar write
      // merges with them. Bit n of a pixel's index belongs to plane n.
      for (int plane = 0; plane < 4; ++plane) {
        uint8_t v = 0;
        for (int b = 0; b < 8; ++b)
          v = static_cast<uint8_t>(v | (((p[b] >> plane) & 1) << (7 - b)));
        latch_[plane] = v;
      }
      return latch_[gcReadMap_ & 3];
    }
    default:
      return 0;
  }
}

// The inverse of readGraphics, with the same pixel order. In planar modes the result also depends
// on the map mask, the bit mask and the latches left by the last read.
void VirtualPc::writeGraphics(uint32_t off, uint8_t value) {
  const VideoModeInfo* m = hercGraphics_ ? &kHerculesGraphics : state_.mode;
  switch (m->layout) {
    case PixelLayout::kCga2Bit:
    case PixelLayout::kCga1Bit: {
      bool two = m->layout == PixelLayout::kCga2Bit;
      int row, xb;
      if (!cgaCell(off, &row, &xb)) return;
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
      // One-bit modes use plane 0 alone, so their pixels stay 0 or 1.
      int planes = m->bitsPerPixel == 1 ? 1 : 4;
      for (int plane = 0; plane < planes; ++plane) {
        if (!(seqMapMask_ & (1 << plane))) continue;
        // Write mode 0: bits outside the bit mask come from the latches.
        uint8_t v = static_cast<uint8_t>((value & gcBitMask_) | (latch_[plane] & ~gcBitMask_));
        // With value 0xFF, bit mask 0x0F and latch 0xA0, v is 0xAF. Only this plane's bit changes
        // in each pixel; the other planes' bits stay.
        for (int b = 0; b < 8; ++b) {
          uint8_t bit = static_cast<uint8_t>(1 << plane);
          p[b] = static_cast<uint8_t>(((v >> (7 - b)) & 1) ? (p[b] | bit) : (p[b] & ~bit));
        }
      }
      return;
    }
    default:
      return;
  }
}

// Addresses wrap at the memory size, which must be a power of two for the mask to work.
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

// Gives the live buffer, one byte per pixel, row after row. A mode change or Hercules switch may
// reallocate or empty it, so callers should fetch the pointer again afterwards.
uint8_t* VirtualPc::pixels(int* width, int* height) {
  if (!inGraphics()) {
    *width = *height = 0;
    return nullptr;
  }
  *width = width_;
  *height = height_;
  return pixels_.data();
}

}  // namespace platform
