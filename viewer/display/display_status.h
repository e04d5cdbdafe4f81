// Status codes of the display layer's operations: 0 is success; the
// viewer treats any other value as failure. classifyFile returns the
// display type (0..21) on success and one of these negative values.
#pragma once

#include <cstdint>

namespace display {

constexpr int16_t kOk = 0;
constexpr int16_t kNoAdapter = -1;       // detection found no adapter
constexpr int16_t kCannotRead = -2;      // the file cannot be opened or read
constexpr int16_t kNotPcx = -3;          // shorter than 128 bytes or byte 0 not 10
constexpr int16_t kNoDisplayType = -4;   // the picture's size matches no type
constexpr int16_t kBadType = -5;         // display type out of range
constexpr int16_t kNoTypeSelected = -6;  // no display type selected yet
constexpr int16_t kWrongMode = -7;       // the active mode is not the type's mode
constexpr int16_t kBadLayout = -8;       // planes, bits or line length the mode cannot show
constexpr int16_t kShortData = -9;       // the picture data ended early (drawn as far as it went)
constexpr int16_t kNoPalette = -10;      // the palette the type needs is not in the file
constexpr int16_t kNoHercules = -11;     // no Hercules card answers
constexpr int16_t kBadArgument = -12;    // configuration, position or page out of range
constexpr int16_t kNoTextMode = -13;     // the adapter did not take the 80 x 25 colour text mode

}  // namespace display
