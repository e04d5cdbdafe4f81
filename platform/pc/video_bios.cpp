// The video BIOS (INT 10h) of the virtual PC: one function per service,
// found by AH in a fixed table (see virtual_pc.h).
#include "platform/pc/virtual_pc.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/bios_data_area.h"
#include "platform/pc/virtual_pc_internal.h"

namespace platform {

void VirtualPc::videoBios(Registers& r) {
  struct Service {
    uint8_t function;  // AH
    void (VirtualPc::*handler)(Registers&);
  };
  static const Service kServices[] = {
      {0x00, &VirtualPc::biosSetMode},
      {0x01, &VirtualPc::biosSetCursorShape},
      {0x02, &VirtualPc::biosSetCursorPosition},
      {0x03, &VirtualPc::biosReadCursor},
      {0x05, &VirtualPc::biosSelectPage},
      {0x06, &VirtualPc::biosScrollUp},
      {0x07, &VirtualPc::biosScrollDown},
      {0x08, &VirtualPc::biosReadCell},
      {0x09, &VirtualPc::biosWriteCells},
      {0x0A, &VirtualPc::biosWriteCharacters},
      {0x0B, &VirtualPc::biosSetCgaPalette},
      {0x0C, &VirtualPc::biosWritePixel},
      {0x0D, &VirtualPc::biosReadPixel},
      {0x0E, &VirtualPc::biosTeletype},
      {0x0F, &VirtualPc::biosVideoState},
      {0x10, &VirtualPc::biosPaletteRegisters},
      {0x11, &VirtualPc::biosCharacterGenerator},
      {0x12, &VirtualPc::biosEgaInformation},
      {0x1A, &VirtualPc::biosDisplayCombination},
      {0x6F, &VirtualPc::biosVideo7},
      {0xFE, &VirtualPc::biosShadowBufferAddress},
      {0xFF, &VirtualPc::biosShowShadowBuffer},
  };
  uint8_t ah = highByte(r.ax);
  ++biosCalls_[ah];
  for (const Service& s : kServices)
    if (s.function == ah) {
      (this->*s.handler)(r);
      return;
    }
}

// 00h: set the mode in AL (bit 7: keep video memory).
void VirtualPc::biosSetMode(Registers& r) {
  if (activeCard() == VideoCard::kNone && config_.secondCard == VideoCard::kNone) return;
  uint8_t al = lowByte(r.ax);
  setMode(al & 0x7F, false, !(al & 0x80));
}

// 01h: cursor shape, start line in CH, end line in CL.
void VirtualPc::biosSetCursorShape(Registers& r) {
  setBdaByte(bda::kCursorEndLine, lowByte(r.cx));
  setBdaByte(bda::kCursorStartLine, highByte(r.cx));
  uint8_t* crtc = state_.crtc[activeSecond_ ? 1 : 0];
  crtc[0x0A] = highByte(r.cx);
  crtc[0x0B] = lowByte(r.cx);
}

// 02h: cursor position DH row, DL column of page BH.
void VirtualPc::biosSetCursorPosition(Registers& r) {
  int p = highByte(r.bx) & 7;
  bdaWord(bda::cursorPosition(p), r.dx);
  if (p == bdaByte(bda::kActivePage)) syncCursorToCrtc();
}

// 03h: cursor position (DX) of page BH and the shape (CX).
void VirtualPc::biosReadCursor(Registers& r) {
  int p = highByte(r.bx) & 7;
  r.dx = bdaWord(bda::cursorPosition(p));
  r.cx =
      static_cast<uint16_t>((bdaByte(bda::kCursorStartLine) << 8) | bdaByte(bda::kCursorEndLine));
}

// 05h: the active display page (text modes).
void VirtualPc::biosSelectPage(Registers& r) {
  uint8_t al = lowByte(r.ax);
  if (inGraphics() || al >= 8) return;
  setBdaByte(bda::kActivePage, al);
  bdaWord(bda::kPageStart, static_cast<uint16_t>(al * bdaWord(bda::kPageSize)));
  syncCursorToCrtc();
}

// 06h and 07h: scroll a window up or down.
void VirtualPc::biosScrollUp(Registers& r) { scroll(r, true); }
void VirtualPc::biosScrollDown(Registers& r) { scroll(r, false); }

// Text memory of page p (not only the active one) and the cell offset of
// its cursor.
uint32_t VirtualPc::pageBase(int p) const {
  return static_cast<uint32_t>((textMemory() - memory_.data()) - bdaWord(bda::kPageStart) +
                               p * bdaWord(bda::kPageSize));
}

int VirtualPc::cursorCell(int p) const {
  uint16_t position = bdaWord(bda::cursorPosition(p));
  return highByte(position) * std::max<int>(1, bdaWord(bda::kColumns)) + lowByte(position);
}

// 08h: character and attribute at the cursor of page BH.
void VirtualPc::biosReadCell(Registers& r) {
  if (inGraphics()) return;
  int p = highByte(r.bx) & 7;
  uint32_t a = pageBase(p) + cursorCell(p) * 2;
  r.ax = static_cast<uint16_t>((memory_[a + 1] << 8) | memory_[a]);
}

// 09h and 0Ah: CX copies of the character AL at the cursor of page BH,
// with attribute BL (09h) or keeping the attributes (0Ah).
void VirtualPc::writeCharacters(const Registers& r, bool withAttribute) {
  if (inGraphics()) return;
  int p = highByte(r.bx) & 7;
  uint32_t base = pageBase(p);
  int pos = cursorCell(p);
  int limit = std::max<int>(1, bdaWord(bda::kColumns)) * textRows();
  for (int i = 0; i < r.cx && pos + i < limit; ++i) {
    uint32_t a = base + (pos + i) * 2;
    memory_[a] = lowByte(r.ax);
    if (withAttribute) memory_[a + 1] = lowByte(r.bx);
  }
}

void VirtualPc::biosWriteCells(Registers& r) { writeCharacters(r, true); }
void VirtualPc::biosWriteCharacters(Registers& r) { writeCharacters(r, false); }

// 0Bh: CGA palette: BH 0 background/border colour BL, BH 1 palette BL.
void VirtualPc::biosSetCgaPalette(Registers& r) {
  uint8_t bh = highByte(r.bx), bl = lowByte(r.bx);
  VideoCard active = activeCard();
  if (active == VideoCard::kCga || active == VideoCard::kMcga) {
    if (bh == 0)
      state_.colourSelect = static_cast<uint8_t>((state_.colourSelect & 0xE0) | (bl & 0x1F));
    else if (bh == 1)
      state_.colourSelect = static_cast<uint8_t>((state_.colourSelect & ~0x20) | ((bl & 1) << 5));
  } else if (active == VideoCard::kEga || active == VideoCard::kVga) {
    if (bh == 0) {
      state_.paletteRegisters[0] = kDefaultPalette[bl & 0x0F];
      state_.overscan = kDefaultPalette[bl & 0x0F];
      cgaIntensity_ = bl & 0x10;
    } else if (bh == 1) {
      cgaPalette_ = bl & 1;
    }
    uint8_t n = state_.mode ? state_.mode->number : 0;
    if (n == 4 || n == 5)
      for (int i = 0; i < 3; ++i) {
        uint8_t c = kCgaPaletteColours[cgaPalette_][i];
        state_.paletteRegisters[i + 1] =
            cgaIntensity_ ? static_cast<uint8_t>(c | 0x38) : kDefaultPalette[c];
      }
  }
}

// The pixel at CX, DX of the graphics mode, or nullptr outside it.
uint8_t* VirtualPc::pixelAt(const Registers& r) {
  int w, h;
  uint8_t* px = pixels(&w, &h);
  if (!px || r.cx >= w || r.dx >= h) return nullptr;
  return &px[r.dx * w + r.cx];
}

// 0Ch: write pixel AL (bit 7: exclusive or) at CX, DX.
void VirtualPc::biosWritePixel(Registers& r) {
  uint8_t* p = pixelAt(r);
  if (!p) return;
  uint8_t al = lowByte(r.ax);
  *p = (al & 0x80) ? static_cast<uint8_t>(*p ^ (al & 0x7F)) : al;
}

// 0Dh: read the pixel at CX, DX into AL.
void VirtualPc::biosReadPixel(Registers& r) {
  uint8_t* p = pixelAt(r);
  if (p) r.ax = static_cast<uint16_t>((r.ax & 0xFF00) | *p);
}

// 0Eh: teletype output of AL.
void VirtualPc::biosTeletype(Registers& r) { teletype(lowByte(r.ax)); }

// 0Fh: columns (AH), mode (AL) and active page (BH).
void VirtualPc::biosVideoState(Registers& r) {
  int cols = std::max<int>(1, bdaWord(bda::kColumns));
  r.ax = static_cast<uint16_t>((cols << 8) | bdaByte(bda::kVideoMode));
  r.bx = static_cast<uint16_t>((bdaByte(bda::kActivePage) << 8) | lowByte(r.bx));
}

// 10h: EGA/VGA palette registers and the DAC, by the sub-function in AL.
void VirtualPc::biosPaletteRegisters(Registers& r) {
  bool vga = vgaLike() == VideoCard::kVga, egaOrVga = vga || vgaLike() == VideoCard::kEga;
  bool dac = vga || vgaLike() == VideoCard::kMcga;
  uint8_t bl = lowByte(r.bx), bh = highByte(r.bx);
  uint32_t table = linearAddress(r.es, r.dx);
  switch (lowByte(r.ax)) {
    case 0x00:
      if (egaOrVga) setPaletteRegister(bl, bh);
      break;
    case 0x01:
      if (egaOrVga) state_.overscan = bh;
      break;
    case 0x02:
      if (egaOrVga) {
        for (int i = 0; i < 16; ++i)
          setPaletteRegister(static_cast<uint8_t>(i), readByte(table + i));
        state_.overscan = readByte(table + 16);
      }
      break;
    case 0x03:
      if (egaOrVga)
        state_.attributeMode =
            static_cast<uint8_t>((state_.attributeMode & ~0x08) | (bl ? 0x08 : 0));
      break;
    case 0x07:
      if (vga && bl < 16) r.bx = static_cast<uint16_t>((state_.paletteRegisters[bl] << 8) | bl);
      break;
    case 0x08:
      if (vga) r.bx = static_cast<uint16_t>((state_.overscan << 8) | bl);
      break;
    case 0x09:
      if (vga) {
        for (int i = 0; i < 16; ++i) writeByte(table + i, state_.paletteRegisters[i]);
        writeByte(table + 16, state_.overscan);
      }
      break;
    case 0x10:
      if (dac) {
        state_.dac[bl][0] = highByte(r.dx) & 0x3F;
        state_.dac[bl][1] = highByte(r.cx) & 0x3F;
        state_.dac[bl][2] = lowByte(r.cx) & 0x3F;
      }
      break;
    case 0x12:
      if (dac)
        for (int k = 0; k < r.cx && r.bx + k < 256; ++k)
          for (int c = 0; c < 3; ++c) state_.dac[r.bx + k][c] = readByte(table + k * 3 + c) & 0x3F;
      break;
    case 0x15:
      if (dac) {
        r.dx = static_cast<uint16_t>((state_.dac[bl][0] << 8) | lowByte(r.dx));
        r.cx = static_cast<uint16_t>((state_.dac[bl][1] << 8) | state_.dac[bl][2]);
      }
      break;
    case 0x17:
      if (dac)
        for (int k = 0; k < r.cx && r.bx + k < 256; ++k)
          for (int c = 0; c < 3; ++c) writeByte(table + k * 3 + c, state_.dac[r.bx + k][c]);
      break;
    default:
      break;
  }
}

// 11h: the character generator; only 1130h (font information: character
// height in CX, rows - 1 in DL) is answered, by an EGA, VGA or MCGA.
void VirtualPc::biosCharacterGenerator(Registers& r) {
  VideoCard active = activeCard();
  bool activeEgaLike =
      active == VideoCard::kEga || active == VideoCard::kVga || active == VideoCard::kMcga;
  if (lowByte(r.ax) != 0x30 || !activeEgaLike) return;
  r.cx = bdaWord(bda::kCharacterHeight);
  r.dx = static_cast<uint16_t>((r.dx & 0xFF00) | bdaByte(bda::kRowsMinusOne));
  r.es = 0xC000;
  r.bp = 0x0100;
}

// 12h with BL 10h: EGA information (monochrome flag in BH, memory in BL,
// switch setting in CL).
void VirtualPc::biosEgaInformation(Registers& r) {
  bool egaOrVga = vgaLike() == VideoCard::kVga || vgaLike() == VideoCard::kEga;
  if (lowByte(r.bx) != 0x10 || !egaOrVga) return;
  VideoCard e = vgaLike();
  Monitor mon = config_.card == e ? config_.monitor : config_.secondMonitor;
  bool mono = mon == Monitor::kMono || mon == Monitor::kAnalogueMono;
  r.bx = static_cast<uint16_t>(((mono ? 1 : 0) << 8) | 0x03);
  // Switch setting: 9 enhanced colour, 0Bh monochrome, 8 colour.
  r.cx = mono ? 0x0B : (mon == Monitor::kColour ? 0x08 : 0x09);
}

// 1A00h: display combination codes, active in BL and alternate in BH
// (VGA and MCGA BIOS only).
void VirtualPc::biosDisplayCombination(Registers& r) {
  if (lowByte(r.ax) != 0x00 || !(vgaLike() == VideoCard::kVga || vgaLike() == VideoCard::kMcga) ||
      config_.oldBios)
    return;
  auto code = [](VideoCard c, Monitor m) -> uint8_t {
    switch (c) {
      case VideoCard::kMda:
      case VideoCard::kHercules:
      case VideoCard::kHerculesPlus:
      case VideoCard::kHerculesInColor:
        return 1;
      case VideoCard::kCga:
        return 2;
      case VideoCard::kEga:
        return m == Monitor::kMono ? 5 : 4;
      case VideoCard::kVga:
        return m == Monitor::kAnalogueMono ? 7 : 8;
      case VideoCard::kMcga:
        return m == Monitor::kAnalogueMono ? 11 : (m == Monitor::kAnalogueColour ? 12 : 10);
      case VideoCard::kNone:
        break;
    }
    return 0;
  };
  uint8_t first = code(config_.card, config_.monitor);
  uint8_t second = code(config_.secondCard, config_.secondMonitor);
  if (activeSecond_) std::swap(first, second);
  r.ax = static_cast<uint16_t>((r.ax & 0xFF00) | 0x1A);
  r.bx = static_cast<uint16_t>((second << 8) | first);
}

// 6Fh: the Video7 extensions: 00h identify ("V7" in BX), 04h the mode,
// 05h set the mode in BL (Video7's own or a standard one).
void VirtualPc::biosVideo7(Registers& r) {
  if (vgaLike() != VideoCard::kVga || !(config_.chips & kChipVideo7)) return;
  uint8_t al = lowByte(r.ax);
  if (al == 0x00) {
    r.bx = 0x5637;  // "V7"
  } else if (al == 0x04) {
    r.ax = static_cast<uint16_t>((r.ax & 0xFF00) | bdaByte(bda::kVideoMode));
  } else if (al == 0x05) {
    uint8_t bl = lowByte(r.bx);
    if (findVideoMode(bl, true))
      setMode(bl, true, true);
    else
      setMode(bl, false, true);
  }
}

// FEh: a multitasker's shadow buffer address in ES:DI.
void VirtualPc::biosShadowBufferAddress(Registers& r) {
  if (!config_.shadowBuffer) return;
  r.es = config_.shadowSegment;
  r.di = 0;
}

// FFh: show CX words of the shadow buffer from offset DI.
void VirtualPc::biosShowShadowBuffer(Registers& r) {
  if (!config_.shadowBuffer) return;
  uint32_t from = linearAddress(config_.shadowSegment, r.di);
  uint32_t to = static_cast<uint32_t>(textMemory() - memory_.data()) + r.di;
  for (uint32_t i = 0; i < static_cast<uint32_t>(r.cx) * 2 && to + i < kColourText + 0x8000; ++i)
    memory_[to + i] = memory_[(from + i) & (kMemorySize - 1)];
}

// ---------------------------------------------------------------------------
// Teletype and scrolling

void VirtualPc::teletype(uint8_t ch) {
  int page = bdaByte(bda::kActivePage);
  int col = bdaByte(bda::cursorPosition(page)), row = bdaByte(bda::cursorPosition(page) + 1);
  int cols = std::max<int>(1, bdaWord(bda::kColumns)), rows = textRows();
  switch (ch) {
    case 7:
      ++bells_;
      bell();
      return;
    case 8:
      if (col > 0) --col;
      break;
    case 10:
      ++row;
      break;
    case 13:
      col = 0;
      break;
    default:
      if (!inGraphics()) {
        uint8_t* cell = &memory_[(textMemory() - memory_.data()) + (row * cols + col) * 2];
        cell[0] = ch;
      }
      if (++col >= cols) {
        col = 0;
        ++row;
      }
  }
  if (row >= rows) {
    Registers s;
    s.ax = 0x0601;
    s.bx = 0x0700;
    s.cx = 0;
    s.dx = static_cast<uint16_t>(((rows - 1) << 8) | (cols - 1));
    scroll(s, true);
    row = rows - 1;
  }
  setBdaByte(bda::cursorPosition(page), static_cast<uint8_t>(col));
  setBdaByte(bda::cursorPosition(page) + 1, static_cast<uint8_t>(row));
  syncCursorToCrtc();
}

void VirtualPc::scroll(const Registers& r, bool up) {
  if (inGraphics()) return;
  int cols = std::max<int>(1, bdaWord(bda::kColumns)), rows = textRows();
  int top = highByte(r.cx), left = lowByte(r.cx);
  int bottom = std::min<int>(highByte(r.dx), rows - 1),
      right = std::min<int>(lowByte(r.dx), cols - 1);
  if (top > bottom || left > right) return;
  int lines = lowByte(r.ax);
  int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = height;
  uint8_t attr = highByte(r.bx);
  uint8_t* mem = &memory_[textMemory() - memory_.data()];
  auto cell = [&](int y, int x) { return mem + (y * cols + x) * 2; };
  for (int i = 0; i < height; ++i) {
    int y = up ? top + i : bottom - i;
    int from = up ? y + lines : y - lines;
    for (int x = left; x <= right; ++x) {
      uint8_t* c = cell(y, x);
      if (from >= top && from <= bottom) {
        c[0] = cell(from, x)[0];
        c[1] = cell(from, x)[1];
      } else {
        c[0] = ' ';
        c[1] = attr;
      }
    }
  }
}

}  // namespace platform
