// The virtual PC's construction and what its devices share: the
// configured cards, the BIOS data area and the text state (see
// virtual_pc.h). The devices are video_bios.cpp, video_modes.cpp,
// video_memory.cpp, video_ports.cpp, mouse_driver.cpp and colour_output.cpp.
#include "platform/pc/virtual_pc.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/keyboard.h"
#include "platform/pc/bios_data_area.h"
#include "platform/pc/virtual_pc_internal.h"

namespace platform {

// Builds a machine from its configuration and works out the state of its text screen for the
// devices and presenters. The constructor goes in order: ROM bytes, the active card, the equipment
// word, the starting mode, and last a copy of the resulting text screen. The page start, the
// column count and, on EGA, VGA and MCGA, the row count live as bytes in memory_, so the helpers
// read them afresh on each call and follow a program that changes them.
VirtualPc::VirtualPc(const MachineConfig& config) : config_(config), memory_(kMemorySize, 0) {
  config_.textRows = std::clamp(config_.textRows, 1, 50);
  // The video ROM carries the chips' names where their probes look.
  if (vgaLike() != VideoCard::kNone) {
    memory_[kVideoRom] = 0x55;
    memory_[kVideoRom + 1] = 0xAA;
    std::string rom = "IBM VGA Compatible BIOS ";
    if (config_.chips & kChipTseng) rom += "Tseng Laboratories ET4000 ";
    if (config_.chips & kChipParadise) rom += "PARADISE PVGA1A ";
    if (config_.chips & kChipVideo7) rom += "VIDEO SEVEN VRAM ";
    std::memcpy(&memory_[kVideoRom + 0x40], rom.data(), std::min<size_t>(rom.size(), 400));
  }
  std::memcpy(&memory_[kSystemRomText], config_.systemRomText.data(),
              std::min<size_t>(config_.systemRomText.size(), 0x100));
  memory_[kModelByte] = config_.modelByte;

  // A second adapter counts as active only if it exists. This must be settled before activeCard()
  // is called, which reads activeSecond_.
  activeSecond_ = config_.secondActive && config_.secondCard != VideoCard::kNone;
  VideoCard active = activeCard();
  Monitor activeMonitor = activeSecond_ ? config_.secondMonitor : config_.monitor;
  // An EGA starts in mode 7 only with a monochrome monitor; a VGA or MCGA starts in a
  // colour-memory mode whatever its monitor.
  bool monoStart = active == VideoCard::kMda || isHercules(active) ||
                   (active == VideoCard::kEga && activeMonitor == Monitor::kMono);
  // Equipment word: one floppy drive, initial video mode in bits 4-5.
  bdaWord(bda::kEquipment, static_cast<uint16_t>(0x0001 | (monoStart ? bda::kEquipmentMonochrome
                                                                     : bda::kEquipmentColour80)));
  uint8_t mode = monoStart ? 0x07 : (config_.blackAndWhite ? 0x02 : 0x03);
  setMode(mode, false, true);
  if (!state_.mode) {
    // A machine without display still has its text memory and BIOS data.
    state_.mode = findVideoMode(mode, false);
    setBdaByte(bda::kVideoMode, mode);
    for (uint32_t a = kColourText; a < kColourText + 0x8000; a += 2) {
      memory_[a] = ' ';
      memory_[a + 1] = 0x07;
    }
    bdaWord(bda::kColumns, 80);
  }
  // Copied last, once the starting screen is in place: 4000 bytes for 25 rows, 8000 for 50.
  const uint8_t* text = textMemory();
  startScreen_.assign(text, text + 80 * 2 * textRows());
}

// Compares characters and attributes over the shorter of the two screens. After a start with 50
// rows and a change to 25, only 4000 of the 8000 saved bytes are checked.
bool VirtualPc::showsStartScreen() const {
  return std::memcmp(textMemory(), startScreen_.data(),
                     std::min<size_t>(startScreen_.size(), 80 * 2 * textRows())) == 0;
}

VideoCard VirtualPc::vgaLike() const {
  for (VideoCard c : {config_.card, config_.secondCard})
    if (c == VideoCard::kEga || c == VideoCard::kVga || c == VideoCard::kMcga) return c;
  return VideoCard::kNone;
}

VideoCard VirtualPc::activeCard() const {
  return activeSecond_ ? config_.secondCard : config_.card;
}

bool VirtualPc::cardHas(VideoCard card) const {
  return config_.card == card || config_.secondCard == card;
}

bool VirtualPc::inGraphics() const {
  return hercGraphics_ || (state_.mode && state_.mode->layout != PixelLayout::kText);
}

void VirtualPc::bdaWord(uint32_t offset, uint16_t value) {
  memory_[bda::address(offset)] = lowByte(value);
  memory_[bda::address(offset) + 1] = highByte(value);
}

uint16_t VirtualPc::bdaWord(uint32_t offset) const {
  return static_cast<uint16_t>(memory_[bda::address(offset)] |
                               (memory_[bda::address(offset) + 1] << 8));
}

// ---------------------------------------------------------------------------
// The text state the BIOS keeps

const uint8_t* VirtualPc::textMemory() const {
  // With no mode set, text is taken to be in colour memory. The page start counts bytes, and the
  // mask keeps it below 32 KiB.
  uint32_t base = (state_.mode && state_.mode->number == 7) ? kMonoText : kColourText;
  return &memory_[base + (bdaWord(bda::kPageStart) & 0x7FFF)];
}

int VirtualPc::textRows() const {
  VideoCard active = activeCard();
  bool ega = active == VideoCard::kEga || active == VideoCard::kVga || active == VideoCard::kMcga;
  return ega ? bdaByte(bda::kRowsMinusOne) + 1 : 25;
}

void VirtualPc::cursor(int* column, int* row, bool* visible) const {
  const uint8_t* crtc = state_.crtc[activeSecond_ ? 1 : 0];
  // The CRT controller counts cells while the page start counts bytes, hence the halving. Page
  // start 4096 and location 3048 leave 1000, which at 80 columns is row 12, column 40.
  int location = ((crtc[0x0E] << 8) | crtc[0x0F]) - (bdaWord(bda::kPageStart) / 2);
  // A column count of zero would otherwise divide by zero below.
  int cols = std::max<int>(1, bdaWord(bda::kColumns));
  *column = location >= 0 ? location % cols : 0;
  *row = location >= 0 ? location / cols : 0;
  // The cursor is hidden either by bit 5 of the start register or by a start line greater than the
  // end line, such as 15 and 0.
  uint8_t start = crtc[0x0A], end = crtc[0x0B] & 0x1F;
  *visible = !(start & 0x20) && (start & 0x1F) <= end;
}

TextView VirtualPc::textView() const {
  TextView view;
  view.cells = textMemory();
  view.rows = textRows();
  view.columns = 80;
  cursor(&view.cursorColumn, &view.cursorRow, &view.cursorVisible);
  view.blink = (state_.attributeMode & 0x08) != 0;
  view.colour = state_.mode && state_.mode->number != 2;
  if (pointerVisible()) {
    MouseState m = mouseState();
    if (m.present) {
      view.pointerColumn = m.column;
      view.pointerRow = m.row;
    }
    view.screenMask = screenMask_;
    view.cursorMask = cursorMask_;
  }
  return view;
}

void VirtualPc::syncCursorToCrtc() {
  int page = bdaByte(bda::kActivePage);
  int cols = std::max<int>(1, bdaWord(bda::kColumns));
  // Row 12, column 40 on a page starting at 0 gives 1000, or 03E8h, stored as 03h and E8h.
  int location = bdaWord(bda::kPageStart) / 2 + bdaByte(bda::cursorPosition(page) + 1) * cols +
                 bdaByte(bda::cursorPosition(page));
  uint8_t* crtc = state_.crtc[activeSecond_ ? 1 : 0];
  crtc[0x0E] = static_cast<uint8_t>(location >> 8);
  crtc[0x0F] = static_cast<uint8_t>(location);
}

MachineConfig terminalMachineConfig(int textRows) {
  MachineConfig c;
  c.card = VideoCard::kVga;
  c.monitor = Monitor::kAnalogueColour;
  c.chips = kChipTseng | kChipParadise | kChipVideo7;
  c.textRows = textRows;
  return c;
}

}  // namespace platform
