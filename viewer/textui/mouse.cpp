// The mouse driver calls of the viewer's text screen (see mouse.h).
#include "viewer/textui/mouse.h"

#include "viewer/textui/text_screen.h"

namespace textui {

namespace {

MouseState mouse;

platform::Registers mouseCall(uint16_t function, uint16_t bx = 0, uint16_t cx = 0,
                              uint16_t dx = 0) {
  platform::Registers r;
  r.ax = function;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  machine().mouseDriver(r);
  return r;
}

}  // namespace

void resetMouse() {
  mouse = MouseState{};
  // The machine's driver entry is always safe to call: without a driver AX
  // stays 0, which is what testing the interrupt vector first guarded.
  platform::Registers r = mouseCall(0x0000);
  if (r.ax == 0) return;
  mouseCall(0x000A, 0, 0xFFFF, 0x7700);
  if (activeEgaOrVga(machine())) {
    platform::Registers rows;
    rows.ax = 0x1130;
    machine().videoBios(rows);
    int count = platform::lowByte(rows.dx) + 1;
    if (count != 25) mouseCall(0x0008, 0, 0, static_cast<uint16_t>(count * 8 - 1));
  }
  mouse.present = 1;
}

void setMouseState(const MouseState& state) { mouse = state; }

const MouseState& mouseState() { return mouse; }

void showPointer() {
  if (!mouse.present) return;
  if (++mouse.showCounter == 1) mouseCall(0x0001);
}

void hidePointer() {
  if (!mouse.present || mouse.showCounter == 0) return;
  if (--mouse.showCounter == 0) mouseCall(0x0002);
}

bool readMouse(int* buttons, int* column, int* row) {
  *buttons = 0;
  *column = *row = 0;
  if (!mouse.present) return false;
  platform::Registers r = mouseCall(0x0003);
  int b = r.bx & 7;
  if (mouse.swapped) b = (b & 4) | ((b & 1) << 1) | ((b & 2) >> 1);
  *buttons = b;
  *column = r.cx / 8;
  *row = r.dx / 8;
  return true;
}

}  // namespace textui
