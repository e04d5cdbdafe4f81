// Which of the 22 display types a PCX picture needs: the super-VGA chip
// probes and the rule table over the header's size, planes and bits.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/pc_machine.h"
#include "viewer/display/pcx_format.h"

namespace display {

enum class SvgaChip : uint8_t { kNone, kTseng, kParadise, kVideo7 };

// Video7 when function 6F00h returns BX = 5637h; otherwise Paradise when
// "PARADISE", else Tseng when "Tseng", occurs in the first 500 bytes of the
// video BIOS at C000:0000; otherwise none.
SvgaChip probeSvgaChip(platform::PcMachine& pc);

// The rule table for one width and height: the type, or -1 when no rule
// matches. `planes` is byte 65 as written (3 counts as 4).
int displayTypeFor(long width, long height, uint8_t bitsPerPixel, uint8_t planes, SvgaChip chip);

// The picture's display type (0..21): resolution fields first, the window
// second. kNotPcx for a file shorter than 128 bytes or not starting with
// 10, kNoDisplayType when neither size matches.
int16_t classifyPictureOn(platform::PcMachine& pc, std::string_view bytes);

}  // namespace display
