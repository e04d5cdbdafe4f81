// The display type table.
#include "viewer/display/display_types.h"

namespace display {

namespace {

using P = PaletteKind;

// Holds the fixed properties of the 22 display types and hands them out by number. A row's
// position is the type number that the classifier returns and the selection stores, so moving a
// row changes the meaning of both. Columns are filled by position: size, colours, BIOS mode, the
// Video7 and Hercules flags, palette kind and bits per pixel, with colours equal to 2 to the power
// of the bits. The Hercules row's mode 0 is never sent to the BIOS, as that card is programmed
// through its ports.
const DisplayType kTypes[kDisplayTypeCount] = {
    {320, 200, 4, 0x04, false, false, P::kCgaFour, 2},   // 0 CGA
    {640, 200, 2, 0x06, false, false, P::kCgaTwo, 1},    // 1 CGA
    {320, 200, 16, 0x0D, false, false, P::kEga16, 4},    // 2 EGA
    {640, 200, 16, 0x0E, false, false, P::kEga16, 4},    // 3 EGA
    {640, 350, 2, 0x0F, false, false, P::kNone, 1},      // 4 EGA
    {640, 350, 16, 0x10, false, false, P::kEga16, 4},    // 5 EGA
    {640, 480, 2, 0x11, false, false, P::kNone, 1},      // 6 VGA
    {640, 480, 16, 0x12, false, false, P::kVga16, 4},    // 7 VGA
    {320, 200, 256, 0x13, false, false, P::kVga256, 8},  // 8 VGA
    {720, 348, 2, 0x00, false, true, P::kNone, 1},       // 9 Hercules
    {800, 600, 16, 0x29, false, false, P::kVga16, 4},    // 10 Tseng
    {640, 350, 256, 0x2D, false, false, P::kVga256, 8},  // 11 Tseng
    {640, 480, 256, 0x2E, false, false, P::kVga256, 8},  // 12 Tseng
    {800, 600, 256, 0x30, false, false, P::kVga256, 8},  // 13 Tseng
    {800, 600, 16, 0x58, false, false, P::kVga16, 4},    // 14 Paradise
    {800, 600, 2, 0x59, false, false, P::kNone, 1},      // 15 Paradise
    {640, 400, 256, 0x5E, false, false, P::kVga256, 8},  // 16 Paradise
    {640, 480, 256, 0x5F, false, false, P::kVga256, 8},  // 17 Paradise
    {800, 600, 16, 0x16, true, false, P::kVga16, 4},     // 18 Video7
    {640, 400, 256, 0x1A, true, false, P::kVga256, 8},   // 19 Video7
    {640, 480, 256, 0x1B, true, false, P::kVga256, 8},   // 20 Video7
    {800, 600, 256, 0x1D, true, false, P::kVga256, 8},   // 21 Video7
};

}  // namespace

// Doubles as the range check for callers: -1 (nothing selected) and 22 both give null. The pointer
// leads into the static table, so it stays valid and must not be freed.
const DisplayType* displayType(int index) {
  return index >= 0 && index < kDisplayTypeCount ? &kTypes[index] : nullptr;
}

}  // namespace display
