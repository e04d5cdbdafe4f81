// The BIOS data area (segment 0040h) as the video BIOS keeps it: the
// offsets the virtual PC writes and the viewer's text screen and main
// sequence read. Offsets are from the area's start; address() gives the
// 20-bit linear address.
#pragma once

#include <cstdint>

namespace platform::bda {

constexpr uint32_t kSegmentBase = 0x400;  // 0040:0000

constexpr uint16_t kEquipment = 0x10;        // word; bits 4-5: initial video mode (11b monochrome)
constexpr uint16_t kVideoMode = 0x49;        // byte: the current BIOS video mode
constexpr uint16_t kColumns = 0x4A;          // word: text columns of the mode
constexpr uint16_t kPageSize = 0x4C;         // word: bytes of one display page
constexpr uint16_t kPageStart = 0x4E;        // word: offset of the active page in video memory
constexpr uint16_t kCursorPositions = 0x50;  // 8 words, one per page: column (low), row (high)
constexpr uint16_t kCursorEndLine = 0x60;    // byte: cursor shape, end line
constexpr uint16_t kCursorStartLine = 0x61;  // byte: cursor shape, start line
constexpr uint16_t kActivePage = 0x62;       // byte: the page shown
constexpr uint16_t kCrtcPort = 0x63;         // word: CRT controller index port (3D4h or 3B4h)
constexpr uint16_t kRowsMinusOne = 0x84;     // byte (EGA and later): text rows - 1
constexpr uint16_t kCharacterHeight = 0x85;  // word (EGA and later): scan lines per character
constexpr uint16_t kEgaControl = 0x87;       // byte (EGA and later): video control states
constexpr uint16_t kEgaSwitches = 0x88;      // byte (EGA and later): feature bits and switches

// Equipment word bits 4-5 for a monochrome initial video mode.
constexpr uint16_t kEquipmentVideoMask = 0x30;
constexpr uint16_t kEquipmentMonochrome = 0x30;
constexpr uint16_t kEquipmentColour80 = 0x20;

// The linear address of an offset in the area.
constexpr uint32_t address(uint16_t offset) { return kSegmentBase + offset; }
// The cursor position word of one display page.
constexpr uint16_t cursorPosition(int page) {
  return static_cast<uint16_t>(kCursorPositions + 2 * page);
}

}  // namespace platform::bda
