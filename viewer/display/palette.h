// The picture's palette in the form its display type needs, and the
// adapter's palette registers or DAC programmed from it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/pc_machine.h"

namespace display {

constexpr int kPaletteBufferSize = 768;

// Fills `palette` for display type `type` from the picture's bytes:
// VGA 256: 768 DAC values from the end of the file (version 5, marker 12:
// divided by 4; marker 10: as read); VGA 16: the 48 header values divided
// by 4; EGA 16: 16 register values and a border 0; CGA four-colour:
// background, palette selector; CGA two-colour: foreground; none: nothing.
// Bytes past what the kind needs are left as they were.
int16_t readPicturePalette(uint8_t palette[kPaletteBufferSize], std::string_view bytes, int type);

// Programs `pc` for display type `type` from a palette in that form.
int16_t applyPaletteOn(platform::PcMachine& pc, int type,
                       const uint8_t palette[kPaletteBufferSize]);

}  // namespace display
