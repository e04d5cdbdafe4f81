// The PC's video hardware as the picture viewer sees it.
//
// The viewer's display and text-screen code talk to "hardware" only through
// this interface: the video BIOS (INT 10h), the mouse driver (INT 33h), the
// BIOS data area and ROM, I/O ports (CRT controller, Hercules, VGA
// registers) and video memory, all by real-mode addresses. On the host the
// machine is a virtual PC (hostMachine); tests give fake machines.
#pragma once

#include <cstdint>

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
  virtual void videoBios(Registers& r) = 0;   // INT 10h
  virtual void mouseDriver(Registers& r) = 0; // INT 33h; AX stays 0 on reset without a driver
  virtual uint8_t readByte(uint32_t address) = 0;
  virtual void writeByte(uint32_t address, uint8_t value) = 0;
  virtual uint8_t inPort(uint16_t port) = 0;
  virtual void outPort(uint16_t port, uint8_t value) = 0;
  // Puts what the adapter shows (text cells or graphics) on the host's
  // screen. Fake machines do nothing.
  virtual void present() = 0;
};

// The host's virtual PC: on a terminal a VGA with analogue colour monitor
// whose BIOS also answers the Video7 probe; with standard output not a
// terminal or TERM=dumb, a machine without display (detection fails).
PcMachine& hostMachine();

}  // namespace platform
