// The viewer's text screen in video memory, and the text cursor (see
// text_screen.h).
#include "viewer/textui/text_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/bios_data_area.h"

namespace textui {

namespace {

using platform::highByte;
using platform::linearAddress;
using platform::lowByte;
using platform::Registers;
namespace bda = platform::bda;

constexpr uint16_t kCgaStatusPort = 0x3DA;
// Polls of the status port before a store goes ahead anyway: a real CGA
// shows retrace many times within this, a machine that never does must not
// hang the viewer.
constexpr int kRetraceWaitLimit = 4096;

TextScreen screen;

uint8_t bdaByte(platform::PcMachine& pc, uint16_t offset) {
  return pc.readByte(bda::address(offset));
}

uint16_t bdaWord(platform::PcMachine& pc, uint16_t offset) {
  return static_cast<uint16_t>(bdaByte(pc, offset) |
                               (bdaByte(pc, static_cast<uint16_t>(offset + 1)) << 8));
}

bool romHoldsCompaq(platform::PcMachine& pc) {
  static const char kText[] = "COMPAQ";
  const uint32_t start = linearAddress(0xF000, 0xE000), end = linearAddress(0xF000, 0xE0FF);
  for (uint32_t a = start; a + 6 <= end + 1; ++a) {
    int i = 0;
    while (i < 6 && pc.readByte(a + i) == static_cast<uint8_t>(kText[i])) ++i;
    if (i == 6) return true;
  }
  return false;
}

// Whether a CRT controller answers at 3D4h: register 0Fh (the cursor's low
// byte) keeps a value written to it. A machine without any display has
// none, and nothing to wait for.
bool colourControllerAnswers(platform::PcMachine& pc) {
  pc.outPort(0x3D4, 0x0F);
  uint8_t old = pc.inPort(0x3D5);
  pc.outPort(0x3D5, 0x66);
  bool answers = pc.inPort(0x3D5) == 0x66;
  pc.outPort(0x3D5, old);
  return answers;
}

// Waits for bit 0 of the CRT status port to be clear and then set: the
// start of a horizontal retrace, when a CGA store makes no snow.
void waitForRetrace() {
  platform::PcMachine& pc = *screen.pc;
  for (int i = 0; i < kRetraceWaitLimit && (pc.inPort(kCgaStatusPort) & 1); ++i) {
  }
  for (int i = 0; i < kRetraceWaitLimit && !(pc.inPort(kCgaStatusPort) & 1); ++i) {
  }
}

bool onScreen(int column, int row) {
  return column >= 0 && column < kScreenColumns && row >= 0 && row < screen.screenRows;
}

// Offset of a cell from the video segment.
uint16_t cellOffset(int column, int row) {
  return static_cast<uint16_t>(screen.pageOffset + (row * kScreenColumns + column) * kCellBytes);
}

uint32_t cellAddress(int column, int row) {
  return linearAddress(screen.videoSegment, cellOffset(column, row));
}

void storeByte(uint32_t address, uint8_t value) { screen.pc->writeByte(address, value); }

// Tells the multitasker that `words` cells from (column, row) changed.
void showShadow(int column, int row, int words) {
  if (!screen.shadowBuffer || words <= 0) return;
  Registers r;
  r.ax = 0xFF00;
  r.es = screen.videoSegment;
  r.di = cellOffset(column, row);
  r.cx = static_cast<uint16_t>(words);
  screen.pc->videoBios(r);
}

// Stores cells of one row (character and attribute pairs; `attributesOnly`
// stores only the attribute bytes).
void storeCells(int column, int row, const uint8_t* cells, int count, bool attributesOnly) {
  if (row < 0 || row >= screen.screenRows) return;
  if (column < 0) {
    cells -= column * kCellBytes;
    count += column;
    column = 0;
  }
  count = std::min(count, kScreenColumns - column);
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) {
    uint32_t a = cellAddress(column + i, row);
    if (screen.retrace) waitForRetrace();
    if (!attributesOnly) storeByte(a, cells[i * 2]);
    storeByte(a + 1, cells[i * 2 + 1]);
  }
  showShadow(column, row, count);
}

}  // namespace

void initTextScreen(platform::PcMachine& pc) {
  screen = TextScreen{};
  screen.pc = &pc;
  uint16_t equipment = bdaWord(pc, bda::kEquipment);
  bool mono = (equipment & bda::kEquipmentVideoMask) == bda::kEquipmentMonochrome;
  screen.videoSegment = mono ? 0xB000 : 0xB800;
  screen.pageOffset = static_cast<uint16_t>(bdaByte(pc, bda::kActivePage) * 4096);
  screen.egaOrVga = activeEgaOrVga(pc);
  screen.screenRows = 25;
  if (screen.egaOrVga) {
    Registers r;
    r.ax = 0x1130;
    r.bx = 0;
    pc.videoBios(r);
    screen.screenRows = std::clamp(lowByte(r.dx) + 1, 1, kMaxScreenRows);
  }
  screen.retrace = !mono && !screen.egaOrVga && colourControllerAnswers(pc) &&
                   !romHoldsCompaq(pc) && pc.readByte(linearAddress(0xF000, 0xFFFE)) != 0xFD;
  // A multitasker answers function FEh with the buffer it keeps instead.
  Registers r;
  r.ax = 0xFE00;
  r.es = screen.videoSegment;
  r.di = screen.pageOffset;
  pc.videoBios(r);
  if (r.es != screen.videoSegment || r.di != screen.pageOffset) {
    screen.shadowBuffer = true;
    screen.videoSegment = r.es;
    screen.pageOffset = r.di;
    screen.retrace = false;
  }
  readCursorPosition(&screen.cursorColumn, &screen.cursorRow);
}

const TextScreen& textScreen() { return screen; }

platform::PcMachine& machine() { return *screen.pc; }

int screenRows() { return screen.screenRows; }

bool activeEgaOrVga(platform::PcMachine& pc) {
  Registers r;
  r.ax = 0x1A00;
  pc.videoBios(r);
  if (lowByte(r.ax) == 0x1A) {
    uint8_t active = lowByte(r.bx);
    return active == 4 || active == 5 || active == 7 || active == 8;
  }
  r = Registers{};
  r.ax = 0x1200;
  r.bx = 0xFF10;
  pc.videoBios(r);
  if (lowByte(r.bx) == 0x10) return false;  // no EGA answered
  // The EGA is the active display when its monitor kind matches the mode
  // in use: monochrome with mode 7, colour with the others.
  bool egaMono = highByte(r.bx) == 1;
  bool modeMono = bdaByte(pc, bda::kVideoMode) == 7;
  return egaMono == modeMono;
}

void writeText(int column, int row, std::string_view text, uint8_t attribute) {
  uint8_t cells[kScreenColumns * kCellBytes];
  while (!text.empty()) {
    int n = static_cast<int>(std::min<size_t>(text.size(), kScreenColumns));
    for (int i = 0; i < n; ++i) {
      cells[i * 2] = static_cast<uint8_t>(text[i]);
      cells[i * 2 + 1] = attribute;
    }
    storeCells(column, row, cells, n, false);
    column += n;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

void fillCells(int column, int row, int count, uint8_t character, uint8_t attribute) {
  uint8_t cells[kScreenColumns * kCellBytes];
  count = std::min(count, kScreenColumns * 2);
  while (count > 0) {
    int n = std::min(count, kScreenColumns);
    for (int i = 0; i < n; ++i) {
      cells[i * 2] = character;
      cells[i * 2 + 1] = attribute;
    }
    storeCells(column, row, cells, n, false);
    column += n;
    count -= n;
  }
}

void setAttributes(int column, int row, int count, uint8_t attribute) {
  uint8_t cells[kScreenColumns * kCellBytes];
  count = std::min(count, kScreenColumns * 2);
  while (count > 0) {
    int n = std::min(count, kScreenColumns);
    for (int i = 0; i < n; ++i) {
      cells[i * 2] = 0;
      cells[i * 2 + 1] = attribute;
    }
    storeCells(column, row, cells, n, true);
    column += n;
    count -= n;
  }
}

void readCell(int column, int row, uint8_t* character, uint8_t* attribute) {
  *character = ' ';
  *attribute = 0x07;
  if (!onScreen(column, row)) return;
  uint32_t a = cellAddress(column, row);
  if (screen.retrace) waitForRetrace();
  *character = screen.pc->readByte(a);
  *attribute = screen.pc->readByte(a + 1);
}

void saveScreenRows(uint8_t* buffer, int firstRow, int rowCount) {
  for (int r = 0; r < rowCount; ++r) {
    int row = firstRow + r;
    if (row < 0 || row >= screen.screenRows) continue;
    uint8_t* out = buffer + r * kRowBytes;
    for (int c = 0; c < kScreenColumns; ++c) readCell(c, row, &out[c * 2], &out[c * 2 + 1]);
  }
}

void restoreScreenRows(const uint8_t* buffer, int firstRow, int rowCount) {
  for (int r = 0; r < rowCount; ++r)
    storeCells(0, firstRow + r, buffer + r * kRowBytes, kScreenColumns, false);
}

void presentScreen() { screen.pc->present(); }

void readCursorPosition(int* column, int* row) {
  Registers r;
  r.ax = 0x0300;
  r.bx = static_cast<uint16_t>(bdaByte(*screen.pc, bda::kActivePage) << 8);
  screen.pc->videoBios(r);
  *column = lowByte(r.dx);
  *row = highByte(r.dx);
}

void setCursorPosition(int column, int row) {
  Registers r;
  r.ax = 0x0200;
  r.bx = static_cast<uint16_t>(bdaByte(*screen.pc, bda::kActivePage) << 8);
  r.dx = static_cast<uint16_t>(((row & 0xFF) << 8) | (column & 0xFF));
  screen.pc->videoBios(r);
}

uint16_t readHardwareCursor() {
  platform::PcMachine& pc = *screen.pc;
  uint16_t port = bdaWord(pc, bda::kCrtcPort);
  pc.outPort(port, 0x0E);
  uint8_t high = pc.inPort(static_cast<uint16_t>(port + 1));
  pc.outPort(port, 0x0F);
  uint8_t low = pc.inPort(static_cast<uint16_t>(port + 1));
  return static_cast<uint16_t>((high << 8) | low);
}

void writeHardwareCursor(uint16_t location) {
  platform::PcMachine& pc = *screen.pc;
  uint16_t port = bdaWord(pc, bda::kCrtcPort);
  pc.outPort(port, 0x0E);
  pc.outPort(static_cast<uint16_t>(port + 1), highByte(location));
  pc.outPort(port, 0x0F);
  pc.outPort(static_cast<uint16_t>(port + 1), lowByte(location));
}

uint16_t cursorShape() {
  platform::PcMachine& pc = *screen.pc;
  return static_cast<uint16_t>((bdaByte(pc, bda::kCursorStartLine) << 8) |
                               bdaByte(pc, bda::kCursorEndLine));
}

namespace {

void biosCursorShape(uint16_t shape) {
  Registers r;
  r.ax = 0x0100;
  r.cx = shape;
  screen.pc->videoBios(r);
}

}  // namespace

void setCursorShape(int startLine, int endLine) {
  biosCursorShape(static_cast<uint16_t>(((startLine & 0xFF) << 8) | (endLine & 0xFF)));
}

void cursorOff() { setCursorShape(15, 0); }

}  // namespace textui
