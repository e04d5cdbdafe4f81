// Palettes (see palette.h).
#include "viewer/display/palette.h"

#include <cstring>

#include "viewer/display/display_status.h"
#include "viewer/display/display_types.h"
#include "viewer/display/pcx_format.h"

namespace display {

namespace {

using platform::Registers;

// Sends one video BIOS call with AX and BX set. Results are discarded, so calls whose answer
// matters, such as the one in hasPaletteRegisters, fill their own Registers.
void bios(platform::PcMachine& pc, uint16_t ax, uint16_t bx) {
  Registers r;
  r.ax = ax;
  r.bx = bx;
  pc.videoBios(r);
}

// EGA palette register values of the 16 PC colours.
const uint8_t kEgaOfPcColour[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// Whether the adapter has EGA/VGA palette registers (the EGA information
// call answers).
bool hasPaletteRegisters(platform::PcMachine& pc) {
  Registers r;
  r.ax = 0x1200;
  r.bx = 0x0010;
  pc.videoBios(r);
  // An EGA or VGA BIOS overwrites BL with its memory size code. An adapter without the call leaves
  // the 10h that was passed in.
  return platform::lowByte(r.bx) != 0x10;
}

void loadDac(platform::PcMachine& pc, const uint8_t* values, int entries) {
  // Port 3C8h selects the first DAC entry to write. Each three writes to 3C9h then store red,
  // green and blue and advance to the next entry, so the order of the loop matters. DAC components
  // have six bits, hence the mask.
  pc.outPort(0x3C8, 0);
  for (int i = 0; i < entries * 3; ++i) pc.outPort(0x3C9, values[i] & 0x3F);
}

}  // namespace

// The type is checked before the picture, and the buffer is untouched whenever an error is
// returned. A type without a palette still needs a readable PCX header.
int16_t readPicturePalette(uint8_t palette[kPaletteBufferSize], std::string_view bytes, int type) {
  const DisplayType* t = displayType(type);
  if (!t) return kBadType;
  PcxHeader h;
  if (!readPcxHeader(bytes, &h)) return kNotPcx;
  const uint8_t* p16 = h.palette16;
  switch (t->palette) {
    case PaletteKind::kVga256: {
      if (h.version != 5) return kNoPalette;
      uint8_t marker;
      size_t at = palette256Offset(bytes, &marker);
      if (!at) return kNoPalette;
      const uint8_t* src = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
      // Marker 12 means components of 0 to 255, which the shift brings to the DAC's 0 to 63.
      for (int i = 0; i < 768; ++i)
        palette[i] = marker == 12 ? static_cast<uint8_t>(src[i] >> 2) : src[i];
      return kOk;
    }
    case PaletteKind::kVga16:
      for (int i = 0; i < 48; ++i) palette[i] = static_cast<uint8_t>(p16[i] >> 2);
      return kOk;
    case PaletteKind::kEga16:
      for (int i = 0; i < 16; ++i) {
        // An EGA register value holds two bits per component, the primaries in bits 2 to 0 and the
        // secondaries in bits 5 to 3. The mask 48h picks bit 3 as primary and bit 6 as secondary.
        // For brown, AAh 55h 00h, red leaves 08h and green 40h >> 1 = 20h; 28h >> 1 gives 14h.
        uint8_t r = p16[3 * i], g = p16[3 * i + 1], b = p16[3 * i + 2];
        palette[i] =
            static_cast<uint8_t>(((r & 0x48) | ((g & 0x48) >> 1) | ((b & 0x48) >> 2)) >> 1);
      }
      palette[16] = 0;  // border
      return kOk;
    case PaletteKind::kCgaFour:
      palette[0] = static_cast<uint8_t>(p16[0] >> 4);  // background
      // The top three bits of the second colour's red byte: AAh gives 5, which is palette 0 with
      // intensity.
      palette[1] = static_cast<uint8_t>(p16[3] >> 5);  // colour burst, palette, intensity
      return kOk;
    case PaletteKind::kCgaTwo:
      palette[0] = static_cast<uint8_t>(p16[0] >> 4);  // foreground
      return kOk;
    case PaletteKind::kNone:
      return kOk;
  }
  return kBadType;
}

// The mode of the type has to be set beforehand, since a BIOS mode set normally loads its default
// palette over these values.
int16_t applyPaletteOn(platform::PcMachine& pc, int type,
                       const uint8_t palette[kPaletteBufferSize]) {
  const DisplayType* t = displayType(type);
  if (!t) return kBadType;
  switch (t->palette) {
    case PaletteKind::kCgaFour: {
      // Selector bits: 0 intensity, 1 palette (0 green/red/brown, 1 cyan/magenta/white).
      uint8_t selector = palette[1];
      // Function 0Bh with BH 0 takes the background in bits 0 to 3 and the intensity in bit 4; BH
      // 1 in the next call picks the palette. Background 4 with selector 3 sends BX 0014h, then
      // 0101h.
      bios(pc, 0x0B00, static_cast<uint16_t>((palette[0] & 0x0F) | ((selector & 1) ? 0x10 : 0)));
      bios(pc, 0x0B00, static_cast<uint16_t>(0x0100 | ((selector >> 1) & 1)));
      return kOk;
    }
    // Foreground 14 becomes EGA value 3Eh, sent as BX 3E01h: value in BH, register in BL.
    case PaletteKind::kCgaTwo:
      // A CGA's colour select register holds the foreground of 640 x 200;
      // on an EGA or VGA it is palette register 1.
      if (hasPaletteRegisters(pc))
        bios(pc, 0x1000, static_cast<uint16_t>((kEgaOfPcColour[palette[0] & 0x0F] << 8) | 0x01));
      else
        bios(pc, 0x0B00, palette[0] & 0x0F);
      return kOk;
    case PaletteKind::kEga16:
      for (int i = 0; i < 16; ++i)
        bios(pc, 0x1000, static_cast<uint16_t>(((palette[i] & 0x3F) << 8) | i));
      // Subfunction 01h sets the border, which is not one of the 16 registers and takes its value
      // in BH.
      bios(pc, 0x1001, static_cast<uint16_t>((palette[16] & 0x3F) << 8));
      return kOk;
    // The registers have to be rewritten because 16-colour BIOS modes leave EGA values in them:
    // register 8 normally points at DAC entry 38h, where the picture's colour 8 would not be
    // found.
    case PaletteKind::kVga16:
      // Registers 0..15 point at DAC entries 0..15, which get the colours.
      for (int i = 0; i < 16; ++i) bios(pc, 0x1000, static_cast<uint16_t>((i << 8) | i));
      loadDac(pc, palette, 16);
      return kOk;
    case PaletteKind::kVga256:
      loadDac(pc, palette, 256);
      return kOk;
    case PaletteKind::kNone:
      return kOk;
  }
  return kBadType;
}

}  // namespace display
