// The PC's video hardware as the picture viewer sees it.
//
// The viewer's display and text-screen code talk to "hardware" only through
// this interface: the video BIOS (INT 10h), the mouse driver (INT 33h), the
// BIOS data area and ROM, I/O ports (CRT controller, Hercules, VGA
// registers) and video memory, all by real-mode addresses. On the host the
// machine is a virtual PC (hostMachine); tests give fake machines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Registers passed to and returned from a BIOS or driver call.
struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint16_t si = 0, di = 0, bp = 0, es = 0, ds = 0;
  bool carry = false;
};

inline uint8_t highByte(uint16_t w) { return static_cast<uint8_t>(w >> 8); }
inline uint8_t lowByte(uint16_t w) { return static_cast<uint8_t>(w & 0xFF); }
inline uint32_t linearAddress(uint16_t segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) << 4) + offset;
}

// One PC. Addresses are 20-bit linear addresses (segment * 16 + offset):
// the BIOS data area at 00400h, ROM at C0000h and F0000h, video memory at
// A0000h, B0000h and B8000h.
class PcMachine {
 public:
  virtual ~PcMachine() = default;
  virtual void videoBios(Registers& r) = 0;    // INT 10h
  virtual void mouseDriver(Registers& r) = 0;  // INT 33h; AX stays 0 on reset without a driver
  virtual uint8_t readByte(uint32_t address) = 0;
  virtual void writeByte(uint32_t address, uint8_t value) = 0;
  virtual uint8_t inPort(uint16_t port) = 0;
  virtual void outPort(uint16_t port, uint8_t value) = 0;
  // Puts what the adapter shows (text cells or graphics) on the host's
  // screen. Fake machines do nothing.
  virtual void present() = 0;
  // Called by loops that poll for input while the screen stands: the host
  // draws what the adapter shows again when its window changed size. Fake
  // machines do nothing.
  virtual void refresh() {}
  // Direct view of the active graphics mode's indexed pixels, for fast
  // drawing: one byte per pixel, rows top to bottom, *width x *height bytes,
  // each the value the adapter's memory holds for that pixel (what stores to
  // video memory would have made). nullptr (width and height 0) in text
  // mode or on a machine without such a view.
  virtual uint8_t* pixels(int* width, int* height) {
    *width = 0;
    *height = 0;
    return nullptr;
  }
};

// The host's virtual PC: on a terminal a VGA with analogue colour monitor
// whose BIOS also answers the Video7 probe (and sets the Tseng, Paradise
// and Video7 modes); with standard output not a terminal or TERM=dumb, a
// machine without display (detection fails; text memory still works).
// It starts in text mode 3 (mode 2 with NO_COLOR set): 80 columns, rows =
// the terminal's, at most 50 (BIOS data area 0484h and function 1130h),
// text memory at B800:0000, cursor kept in the BIOS data area and the CRT
// controller at 3D4h. present() draws the text cells on the terminal's
// alternate screen with the 16 PC colours; text memory holding what it held
// at start shows the user's own screen instead. Leaving graphics for text
// mode gives the user's screen back.
PcMachine& hostMachine();

// Shows an RGB picture (3 bytes a pixel, rows top to bottom) on the
// terminal as the host shows a graphics mode, waits for a key and gives
// the user's screen back. False, showing nothing, where the host has no
// display (standard output not a terminal, or TERM=dumb).
bool showPictureUntilKey(const uint8_t* rgb, int width, int height);

// Shows `lines` (CP850 text, one character a cell) on the terminal's own
// screen, as much as its window holds; the arrow keys move over a larger
// text (a cell, Page Up and Page Down a screen, Home and End to the top
// and bottom), Esc, Enter or q give the user's screen back. A window that
// changed size is fitted again at the next key. False, showing nothing,
// where the host has no display.
bool showTextUntilDone(const std::vector<std::string>& lines);

}  // namespace platform
