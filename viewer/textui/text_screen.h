// The viewer's text screen: character and attribute cells written straight
// into the PC's video memory (through platform::PcMachine), with the CGA's
// wait for horizontal retrace and a multitasker's shadow buffer; saving and
// restoring rows; and the text cursor (BIOS position, hardware location in
// the CRT controller, shape).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/pc_machine.h"

namespace textui {

constexpr int kScreenColumns = 80;
constexpr int kMaxScreenRows = 50;
constexpr int kCellBytes = 2;  // character, attribute
constexpr int kRowBytes = kScreenColumns * kCellBytes;

// The text screen state, filled once by initTextScreen.
struct TextScreen {
  platform::PcMachine* pc = nullptr;
  uint16_t videoSegment = 0xB800;  // B000h for a monochrome initial mode
  uint16_t pageOffset = 0;         // active page x 4096
  int screenRows = 25;
  bool retrace = false;                 // wait for horizontal retrace before each store (a CGA)
  bool shadowBuffer = false;            // a multitasker's buffer stands for video memory
  bool egaOrVga = false;                // the active display is an EGA or a VGA
  int cursorColumn = 0, cursorRow = 0;  // BIOS cursor position found at start
};

// Fills the text screen state from the machine's BIOS data, ROM and video
// BIOS, and reads the cursor position. Later calls work on this machine.
void initTextScreen(platform::PcMachine& pc);
const TextScreen& textScreen();
platform::PcMachine& machine();

// Rows of the text screen (25, or the EGA/VGA's count, at most 50).
int screenRows();

// Whether the active display is an EGA or a VGA (display combination code
// 4, 5, 7 or 8; or, on an older BIOS, an EGA whose monitor kind matches the
// current mode).
bool activeEgaOrVga(platform::PcMachine& pc);

// Writes text (CP850) from (column, row) in one attribute; what would fall
// outside the screen is left out.
void writeText(int column, int row, std::string_view text, uint8_t attribute);
// Writes `count` copies of one character and attribute.
void fillCells(int column, int row, int count, uint8_t character, uint8_t attribute);
// Changes only the attributes of `count` cells.
void setAttributes(int column, int row, int count, uint8_t attribute);
// Reads one cell.
void readCell(int column, int row, uint8_t* character, uint8_t* attribute);

// Copy rowCount x 80 cells between the screen and `buffer` (rowCount x 160
// bytes); rows outside the screen are left out.
void saveScreenRows(uint8_t* buffer, int firstRow, int rowCount);
void restoreScreenRows(const uint8_t* buffer, int firstRow, int rowCount);

// Puts what video memory holds on the host's screen.
void presentScreen();

// The BIOS cursor position of the active page.
void readCursorPosition(int* column, int* row);
void setCursorPosition(int column, int row);

// The hardware cursor location: CRT controller registers 0Eh and 0Fh at the
// controller address in the BIOS data area (word at 0040:0063).
uint16_t readHardwareCursor();
void writeHardwareCursor(uint16_t location);

// The cursor shape as start line << 8 | end line (BIOS data 0040:0060).
uint16_t cursorShape();
// Sets the shape.
void setCursorShape(int startLine, int endLine);
// The cursor off: start line 15, end line 0.
void cursorOff();

}  // namespace textui
