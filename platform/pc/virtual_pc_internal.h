// What the virtual PC's devices share: the memory map, the palettes the
// BIOS loads and the Hercules card's graphics mode. Internal to
// platform/pc's virtual_pc*.cpp, video_*.cpp, mouse_driver.cpp and
// colour_output.cpp.
#pragma once

#include <cstdint>

#include "platform/pc/virtual_pc.h"

namespace platform {

// The 1 MiB address space and where the devices sit in it.
constexpr uint32_t kMemorySize = 0x100000;
constexpr uint32_t kColourText = 0xB8000;
constexpr uint32_t kMonoText = 0xB0000;
constexpr uint32_t kGraphicsWindow = 0xA0000;
constexpr uint32_t kVideoRom = 0xC0000;
constexpr uint32_t kSystemRomText = 0xFE000;  // F000:E000
constexpr uint32_t kModelByte = 0xFFFFE;      // F000:FFFE

// EGA/VGA palette registers of the 16-colour modes and text: the PC colours.
extern const uint8_t kDefaultPalette[16];
// The three colours of each CGA palette (0: green, red, brown; 1: cyan,
// magenta, light grey), as PC colour numbers before intensity.
extern const uint8_t kCgaPaletteColours[2][3];
// The Hercules card's graphics mode (720 x 348, 2 colours).
extern const VideoModeInfo kHerculesGraphics;

inline bool isHercules(VideoCard c) {
  return c == VideoCard::kHercules || c == VideoCard::kHerculesPlus ||
         c == VideoCard::kHerculesInColor;
}

}  // namespace platform
