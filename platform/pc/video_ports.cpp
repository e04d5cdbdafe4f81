// The video I/O ports: CRT controllers at 3D4h and 3B4h, status ports,
// Hercules control and configuration, CGA colour select, the EGA/VGA
// attribute controller, sequencer, graphics controller and DAC (see
// virtual_pc.h).
#include "platform/pc/virtual_pc.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/bios_data_area.h"
#include "platform/pc/virtual_pc_internal.h"

namespace platform {

// The card at a machine's index: 0 the config card, 1 the second.
static VideoCard cardAt(const MachineConfig& c, int index) {
  return index == 0 ? c.card : c.secondCard;
}

// The first card answering at 3D4h (colour) or 3B4h (monochrome): index 0
// (config card) or 1 (second card), -1 when none.
static int crtcOwner(const MachineConfig& c, bool mono, bool vgaInMode7) {
  // Yields 1 for a card on the monochrome ports, 0 for one on the colour ports and -1 for an empty
  // slot, which then equals neither wanted value.
  auto monoOf = [&](int i) {
    VideoCard card = cardAt(c, i);
    Monitor mon = i == 0 ? c.monitor : c.secondMonitor;
    if (card == VideoCard::kNone) return -1;
    if (card == VideoCard::kMda || isHercules(card)) return 1;
    if (card == VideoCard::kEga) return mon == Monitor::kMono ? 1 : 0;
    // An EGA's ports follow its monitor, but a VGA's follow the mode, so they move between 3D4h
    // and 3B4h while the program runs.
    if (card == VideoCard::kVga) return vgaInMode7 ? 1 : 0;
    return 0;  // CGA, MCGA
  };
  // If both cards would answer at the same port, the config card wins.
  for (int i = 0; i < 2; ++i)
    if (monoOf(i) == (mono ? 1 : 0)) return i;
  return -1;
}

// Which cards answer at 3D4h and 3B4h now (a VGA in mode 7 answers as a
// monochrome one); -1 when none.
struct CrtcOwners {
  int colour, mono;
};
static CrtcOwners crtcOwners(const MachineConfig& c, const VideoState& s, VideoCard active) {
  // The VGA must be the active card: when mode 7 runs on a second, monochrome card, an idle VGA
  // keeps its colour ports.
  bool mode7 = s.mode && s.mode->number == 7 && active == VideoCard::kVga;
  return {crtcOwner(c, false, mode7), crtcOwner(c, true, mode7)};
}

// Port owners are worked out on each access, because a mode change can move a VGA. A port without
// a suitable card breaks out of the switch and reads as 0xFF.
uint8_t VirtualPc::inPort(uint16_t port) {
  CrtcOwners owners = crtcOwners(config_, state_, activeCard());
  int colour = owners.colour, mono = owners.mono;
  VideoCard vga = vgaLike();
  switch (port) {
    case 0x3D4:
      if (colour >= 0) return crtcIndexOf_[colour];
      break;
    case 0x3D5:
      // The mask keeps the access within 32 registers, so index 2Ah reads register 0Ah, though the
      // index port gives back the full value written.
      if (colour >= 0) return state_.crtc[colour][crtcIndexOf_[colour] & 0x1F];
      break;
    case 0x3B4:
      if (mono >= 0) return crtcIndexOf_[mono];
      break;
    case 0x3B5:
      if (mono >= 0) return state_.crtc[mono][crtcIndexOf_[mono] & 0x1F];
      break;
    case 0x3DA:
      if (colour >= 0) {
        // Reading the status makes the next write to 3C0h an index again; programs rely on this to
        // reach a known state.
        attrFlipFlop_ = false;
        ++statusReads_;
        // Changing at each read means a loop that waits for retrace to start or end finishes after
        // a read or two, without any clock.
        return (statusReads_ & 1) ? 0x09 : 0x00;  // retrace on, off, on...
      }
      break;
    case 0x3BA:
      if (mono >= 0) {
        VideoCard card = cardAt(config_, mono);
        ++statusReads_;
        uint8_t v = (statusReads_ & 1) ? 0x09 : 0x00;
        if (isHercules(card)) {
          // Vertical sync in bit 7 changes every 64 reads; bits 4-6 the model.
          if ((statusReads_ >> 6) & 1) v |= 0x80;
          // The plain Hercules leaves bits 4-6 clear, so a program can tell the three models
          // apart.
          if (card == VideoCard::kHerculesPlus) v |= 0x10;
          if (card == VideoCard::kHerculesInColor) v |= 0x50;
        } else if (card == VideoCard::kMda) {
          // Bit 7 stays set on an MDA, whereas on a Hercules it toggles; detection code that
          // watches for the change can separate them.
          v |= 0xF0;
        }
        attrFlipFlop_ = false;
        return v;
      }
      break;
    case 0x3C1:
      // Attribute registers can be read on a VGA only; an EGA accepts the writes in outPort but
      // reads here as 0xFF.
      if (vga == VideoCard::kVga) {
        uint8_t i = attrIndex_ & 0x1F;
        if (i < 16) return state_.paletteRegisters[i];
        if (i == 0x10) return state_.attributeMode;
        if (i == 0x11) return state_.overscan;
        return 0;
      }
      break;
    case 0x3C4:
      if (vga == VideoCard::kVga) return seqIndex_;
      break;
    case 0x3C5:
      if (vga == VideoCard::kVga && seqIndex_ == 2) return seqMapMask_;
      break;
    case 0x3CE:
      if (vga == VideoCard::kVga) return gcIndex_;
      break;
    case 0x3CF:
      if (vga == VideoCard::kVga) {
        if (gcIndex_ == 4) return gcReadMap_;
        if (gcIndex_ == 8) return gcBitMask_;
        return 0;
      }
      break;
    case 0x3C8:
      if (vga == VideoCard::kVga || vga == VideoCard::kMcga) return dacWrite_;
      break;
    case 0x3C9:
      if (vga == VideoCard::kVga || vga == VideoCard::kMcga) {
        // Three reads give red, green and blue of one entry, then the position moves to the next,
        // so a whole palette can be read after setting the index once.
        uint8_t v = state_.dac[dacRead_][dacReadPart_];
        if (++dacReadPart_ == 3) {
          dacReadPart_ = 0;
          ++dacRead_;
        }
        return v;
      }
      break;
    default:
      break;
  }
  return 0xFF;  // nothing answers
}

// Writes change the state that inPort, writeGraphics and the palette code use; a write to a port
// whose card is absent is dropped.
void VirtualPc::outPort(uint16_t port, uint8_t value) {
  CrtcOwners owners = crtcOwners(config_, state_, activeCard());
  int colour = owners.colour, mono = owners.mono;
  VideoCard vga = vgaLike();
  switch (port) {
    case 0x3D4:
      if (colour >= 0) crtcIndexOf_[colour] = value;
      break;
    case 0x3D5:
      if (colour >= 0) state_.crtc[colour][crtcIndexOf_[colour] & 0x1F] = value;
      break;
    case 0x3B4:
      if (mono >= 0) crtcIndexOf_[mono] = value;
      break;
    case 0x3B5:
      if (mono >= 0) state_.crtc[mono][crtcIndexOf_[mono] & 0x1F] = value;
      break;
    case 0x3B8:
      if (mono >= 0 && isHercules(cardAt(config_, mono))) {
        state_.herculesControl = value;
        // Graphics needs both the mode bit here and the permission bit set earlier through 3BFh.
        // Writing 3BFh alone switches nothing; the effect comes with the next write to 3B8h.
        bool graphics = (value & 0x02) && (state_.herculesConfig & 0x01);
        // Acts only on a real change, so a program may rewrite the control byte, for other bits,
        // without converting memory. leftGraphics follows the switch, once text memory has been
        // restored.
        if (graphics != hercGraphics_) {
          setHerculesGraphics(graphics);
          if (!graphics) leftGraphics();
        }
      }
      break;
    case 0x3BF:
      if (mono >= 0 && isHercules(cardAt(config_, mono))) state_.herculesConfig = value;
      break;
    case 0x3D9:
      if (cardHas(VideoCard::kCga) || cardHas(VideoCard::kMcga)) state_.colourSelect = value;
      break;
    case 0x3C0:
      if (vga == VideoCard::kVga || vga == VideoCard::kEga) {
        // One port takes index and data in turn. After a status read, writing 10h and then 08h
        // puts 08h in the attribute mode; the next write is an index again.
        if (!attrFlipFlop_) {
          attrIndex_ = value;
        } else {
          // The index is masked to five bits, so 21h still selects palette register 1.
          uint8_t i = attrIndex_ & 0x1F;
          if (i < 16)
            setPaletteRegister(i, value);
          else if (i == 0x10)
            state_.attributeMode = value;
          else if (i == 0x11)
            state_.overscan = value;
        }
        attrFlipFlop_ = !attrFlipFlop_;
      }
      break;
    case 0x3C4:
      if (vga == VideoCard::kVga || vga == VideoCard::kEga) seqIndex_ = value;
      break;
    case 0x3C5:
      // The map mask is the one sequencer register kept; its four bits enable the planes that
      // writeGraphics may change.
      if ((vga == VideoCard::kVga || vga == VideoCard::kEga) && seqIndex_ == 2)
        seqMapMask_ = value & 0x0F;
      break;
    case 0x3CE:
      if (vga == VideoCard::kVga || vga == VideoCard::kEga) gcIndex_ = value;
      break;
    case 0x3CF:
      if (vga == VideoCard::kVga || vga == VideoCard::kEga) {
        // Chooses which plane's latch readGraphics returns; writes are not affected by it.
        if (gcIndex_ == 4) gcReadMap_ = value & 3;
        if (gcIndex_ == 8) gcBitMask_ = value;
      }
      break;
    case 0x3C7:
      if (vga == VideoCard::kVga || vga == VideoCard::kMcga) {
        // Reading and writing have separate positions, so setting one doesn't disturb a transfer
        // under way on the other.
        dacRead_ = value;
        dacReadPart_ = 0;
      }
      break;
    case 0x3C8:
      if (vga == VideoCard::kVga || vga == VideoCard::kMcga) {
        dacWrite_ = value;
        dacWritePart_ = 0;
      }
      break;
    case 0x3C9:
      if (vga == VideoCard::kVga || vga == VideoCard::kMcga) {
        // Each component takes effect at once. After 5 is written to 3C8h, the bytes 63, 0, 0 make
        // entry 5 bright red, and the next byte is the red of entry 6.
        state_.dac[dacWrite_][dacWritePart_] = value & 0x3F;
        if (++dacWritePart_ == 3) {
          dacWritePart_ = 0;
          ++dacWrite_;
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace platform
