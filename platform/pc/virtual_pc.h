// The virtual PC: one configurable machine that answers the video BIOS,
// the mouse driver, the BIOS data area and ROM, the video ports and video
// memory as the configured adapters did.
//
// The machine is split by device: video_bios.cpp (INT 10h, one function per
// service), video_modes.cpp (the mode table and mode setting),
// video_memory.cpp, video_ports.cpp, mouse_driver.cpp (INT 33h) and
// colour_output.cpp (what the adapter shows, as RGB); virtual_pc.cpp builds
// the machine and keeps what they share (bios_data_area.h names the BIOS
// data it keeps).
//
// The host's machine (hostMachine) is one of these set up as a VGA with an
// analogue colour monitor whose BIOS also answers as the Tseng, Paradise and
// Video7 chips; the fake machines for tests (testing/fake_machines.h) are
// others. Graphics modes keep one byte per pixel (the adapter's indexed
// pixels); video memory in the graphics window reads and writes those
// pixels in the mode's own layout (CGA interleave, EGA/VGA planes, linear
// 256 colours, Hercules interleave). Text modes keep character and
// attribute bytes in memory at B800h (colour) or B000h (monochrome).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/bios_data_area.h"
#include "platform/pc/pc_machine.h"
#include "platform/pc/terminal_text.h"

namespace platform {

// Adapter kinds a machine can carry.
enum class VideoCard : uint8_t {
  kNone,
  kMda,  // monochrome display adapter, text only
  kCga,
  kEga,
  kMcga,
  kVga,
  kHercules,  // Hercules graphics card
  kHerculesPlus,
  kHerculesInColor,
};

// Monitors, numbered as the display layer's monitor codes.
enum class Monitor : uint8_t {
  kNone = 0,
  kMono = 1,
  kColour = 2,    // CGA type
  kEnhanced = 3,  // EGA type
  kAnalogueMono = 4,
  kAnalogueColour = 5,
};

// Super-VGA chips whose BIOS the VGA carries (bit set: several at once).
constexpr uint8_t kChipTseng = 1;     // "Tseng" in the video ROM, modes 29h..30h
constexpr uint8_t kChipParadise = 2;  // "PARADISE" in the video ROM, modes 58h..5Fh
constexpr uint8_t kChipVideo7 = 4;    // answers 6F00h, modes 16h..1Dh by 6F05h

// How a machine is built.
struct MachineConfig {
  VideoCard card = VideoCard::kVga;  // first adapter
  Monitor monitor = Monitor::kAnalogueColour;
  VideoCard secondCard = VideoCard::kNone;  // a second adapter (other address range)
  Monitor secondMonitor = Monitor::kNone;
  bool secondActive = false;   // the second adapter's display is the active one
  uint8_t chips = 0;           // kChip* of the VGA BIOS
  bool oldBios = false;        // VGA/MCGA without the display-combination call
  int textRows = 25;           // rows of the text screen (EGA/VGA: up to 50)
  bool blackAndWhite = false;  // the BIOS starts in mode 2 instead of 3
  bool shadowBuffer = false;   // a multitasker answers function FEh
  uint16_t shadowSegment = 0x6000;
  std::string systemRomText;  // text at F000:E000 (e.g. "COMPAQ")
  uint8_t modelByte = 0xFC;   // machine model byte at F000:FFFE
  bool mouse = false;         // a mouse driver is installed
};

// Adapters that have a mode (VideoModeInfo::cards).
constexpr uint16_t kModeOnMda = 1, kModeOnCga = 2, kModeOnEga = 4, kModeOnMcga = 8, kModeOnVga = 16,
                   kModeOnTseng = 32, kModeOnParadise = 64, kModeOnVideo7 = 128,
                   kModeOnEgaMono = 256;

// How pixels of a mode sit in video memory.
enum class PixelLayout : uint8_t { kText, kCga2Bit, kCga1Bit, kPlanar, kLinear8, kHercules };

// One video mode the virtual BIOS knows.
struct VideoModeInfo {
  uint8_t number;
  bool video7;  // set by Video7's function 6F05h, not function 00h
  uint16_t width, height;
  uint8_t bitsPerPixel;  // 1, 2, 4 or 8 (text: 0)
  PixelLayout layout;
  uint8_t textColumns;
  uint16_t cards;  // which adapters have it (kModeOn* bits)
};

// The adapter's registers as a test or a presenter reads them.
struct VideoState {
  // The active BIOS mode; Hercules graphics, switched on through the
  // card's ports, leaves it as it was.
  const VideoModeInfo* mode = nullptr;
  uint8_t paletteRegisters[16] = {};  // EGA/VGA attribute controller (6 bits each)
  uint8_t overscan = 0;
  uint8_t attributeMode = 0x08;  // attribute controller register 10h (bit 3 blink)
  uint8_t dac[256][3] = {};      // VGA/MCGA DAC, 6 bits per value
  uint8_t colourSelect = 0;      // CGA port 3D9h
  uint8_t herculesConfig = 0;    // port 3BFh
  uint8_t herculesControl = 0;   // port 3B8h
  uint8_t crtc[2][32] = {};      // CRT controller registers: [0] first adapter, [1] second
};

// The host's machine on a terminal: a VGA with an analogue colour monitor
// whose BIOS also answers as the Tseng, Paradise and Video7 chips (the
// mouse is the terminal's affair). Tools that judge what the host can show
// build one of these.
MachineConfig terminalMachineConfig(int textRows);

class VirtualPc : public PcMachine {
 public:
  explicit VirtualPc(const MachineConfig& config);

  void videoBios(Registers& r) override;
  void mouseDriver(Registers& r) override;
  uint8_t readByte(uint32_t address) override;
  void writeByte(uint32_t address, uint8_t value) override;
  uint8_t inPort(uint16_t port) override;
  void outPort(uint16_t port, uint8_t value) override;
  void present() override;
  uint8_t* pixels(int* width, int* height) override;

  // The active graphics picture as RGB (3 bytes per pixel, rows top to
  // bottom) in the colours the adapter and its monitor produce. False in
  // text mode.
  bool screenRgb(std::vector<uint8_t>& rgb, int* width, int* height) const;

  const MachineConfig& config() const { return config_; }
  const VideoState& state() const { return state_; }
  // Whether a graphics mode (BIOS or Hercules) is active.
  bool inGraphics() const;
  // Number of video BIOS calls with this AH since the machine was made.
  int biosCalls(uint8_t function) const { return biosCalls_[function]; }
  int presentCount() const { return presents_; }
  int bellCount() const { return bells_; }
  bool pointerVisible() const { return mouseReset_ && pointerCounter_ == 0; }
  // Pointer masks of function 0Ah (text pointer).
  uint16_t pointerScreenMask() const { return screenMask_; }
  uint16_t pointerCursorMask() const { return cursorMask_; }

  // Reached by present() with what the adapter shows; the host's terminal
  // presenter overrides them. Fake machines only count.
  virtual void showText() {}
  virtual void showGraphics() {}
  // Called when a mode set takes the adapter from graphics to text.
  virtual void leftGraphics() {}
  // Called by mouse function 0 when a driver is present.
  virtual void mouseReset() {}
  // The mouse as the host reports it: buttons (bit 0 left, 1 right, 2
  // middle) and the text cell the pointer is on. The base has no mouse
  // behind it: no button, the pointer at the top left.
  virtual void mouseButtons(int* buttons, int* column, int* row);
  // Called on BEL through the teletype function.
  virtual void bell() {}

 protected:
  // Text memory of the active text mode (B800h or B000h), 80 x rows cells.
  const uint8_t* textMemory() const;
  int textRows() const;
  void cursor(int* column, int* row, bool* visible) const;
  // The active text screen as a presenter draws it: cells, cursor, blink,
  // colour and the mouse pointer; the terminal's size and abilities are
  // left at their defaults for the presenter to set.
  TextView textView() const;
  // Whether the text screen is still the one found when the machine was
  // made (the user's own screen, which a presenter leaves alone).
  bool showsStartScreen() const;

 private:
  bool cardHas(VideoCard card) const;
  VideoCard vgaLike() const;     // the EGA, VGA or MCGA, or kNone
  VideoCard activeCard() const;  // the card whose display is active
  bool setMode(uint8_t number, bool video7, bool clear);
  // The steps of setMode: which card (0 the first, 1 the second) shows the
  // mode, -1 when neither can; the mode's memory; what the BIOS keeps of
  // it in its data area and the CRT controller's cursor lines.
  int cardForMode(const VideoModeInfo& info) const;
  void startModeMemory(const VideoModeInfo& info, uint8_t number, bool clear);
  void recordMode(const VideoModeInfo& info, uint8_t number, bool ega, int chosen);
  void setHerculesGraphics(bool on);
  void loadDefaultPalette();
  void setPaletteRegister(uint8_t index, uint8_t value);
  // The BIOS data area, by offset (bios_data_area.h).
  uint8_t bdaByte(uint16_t offset) const { return memory_[bda::address(offset)]; }
  void setBdaByte(uint16_t offset, uint8_t value) { memory_[bda::address(offset)] = value; }
  void bdaWord(uint32_t offset, uint16_t value);
  uint16_t bdaWord(uint32_t offset) const;
  void syncCursorToCrtc();
  void teletype(uint8_t ch);
  void scroll(const Registers& r, bool up);

  // The video BIOS services (video_bios.cpp), by AH.
  void biosSetMode(Registers& r);              // 00h
  void biosSetCursorShape(Registers& r);       // 01h
  void biosSetCursorPosition(Registers& r);    // 02h
  void biosReadCursor(Registers& r);           // 03h
  void biosSelectPage(Registers& r);           // 05h
  void biosScrollUp(Registers& r);             // 06h
  void biosScrollDown(Registers& r);           // 07h
  void biosReadCell(Registers& r);             // 08h
  void biosWriteCells(Registers& r);           // 09h
  void biosWriteCharacters(Registers& r);      // 0Ah
  void biosSetCgaPalette(Registers& r);        // 0Bh
  void biosWritePixel(Registers& r);           // 0Ch
  void biosReadPixel(Registers& r);            // 0Dh
  void biosTeletype(Registers& r);             // 0Eh
  void biosVideoState(Registers& r);           // 0Fh
  void biosPaletteRegisters(Registers& r);     // 10h
  void biosCharacterGenerator(Registers& r);   // 11h
  void biosEgaInformation(Registers& r);       // 12h
  void biosDisplayCombination(Registers& r);   // 1Ah
  void biosVideo7(Registers& r);               // 6Fh
  void biosShadowBufferAddress(Registers& r);  // FEh
  void biosShowShadowBuffer(Registers& r);     // FFh
  uint32_t pageBase(int page) const;
  int cursorCell(int page) const;
  void writeCharacters(const Registers& r, bool withAttribute);
  uint8_t* pixelAt(const Registers& r);
  bool graphicsAddress(uint32_t address, uint32_t* offset) const;
  uint8_t readGraphics(uint32_t offset);
  void writeGraphics(uint32_t offset, uint8_t value);
  void rgbOfIndex(uint8_t index, uint8_t rgb[3]) const;

  MachineConfig config_;
  VideoState state_;
  std::vector<uint8_t> memory_;       // 1 MiB
  std::vector<uint8_t> pixels_;       // graphics mode: width * height
  std::vector<uint8_t> startScreen_;  // the text screen when the machine was made
  int width_ = 0, height_ = 0;
  bool hercGraphics_ = false;
  uint8_t seqIndex_ = 0, seqMapMask_ = 0x0F;
  uint8_t gcIndex_ = 0, gcReadMap_ = 0, gcBitMask_ = 0xFF;
  bool attrFlipFlop_ = false;
  uint8_t attrIndex_ = 0;
  uint8_t dacWrite_ = 0, dacRead_ = 0, dacWritePart_ = 0, dacReadPart_ = 0;
  uint8_t latch_[4] = {};
  uint32_t statusReads_ = 0;
  uint8_t video7Mode_ = 0;
  int biosCalls_[256] = {};
  int presents_ = 0, bells_ = 0;
  int pointerCounter_ = -1;  // the driver's show counter: visible at 0
  uint8_t cgaPalette_ = 1, cgaIntensity_ = 0x10, crtcIndexOf_[2] = {};
  bool activeSecond_ = false;
  bool mouseReset_ = false;
  uint16_t screenMask_ = 0xFFFF, cursorMask_ = 0x7700;
  int mouseMinX_ = 0, mouseMaxX_ = 639, mouseMinY_ = 0, mouseMaxY_ = 199;
};

// The mode table the virtual BIOS knows (for tests and the display layer's
// checks). nullptr when the number is unknown.
const VideoModeInfo* findVideoMode(uint8_t number, bool video7);

// The 16 PC text colours as RGB (0xRRGGBB).
extern const uint32_t kPcColours[16];
// RGB of a 6-bit EGA palette value (rgbRGB) on an enhanced colour monitor.
uint32_t egaColour(uint8_t value);

}  // namespace platform
