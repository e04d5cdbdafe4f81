// The mouse through the mouse driver (INT 33h, PcMachine::mouseDriver):
// reset with a text pointer, the pointer's show counter, and the buttons
// and text cell under the pointer. Without a driver everything is silent.
#pragma once

#include <cstdint>

namespace textui {

struct MouseState {
  uint8_t present = 0;      // a driver answered the reset
  uint8_t swapped = 0;      // left and right buttons swapped
  uint8_t showCounter = 0;  // the pointer is visible while it is 1 or more
};

// Resets the driver (function 0); when one answers: a text pointer
// (function 0Ah, screen mask FFFFh, pointer mask 7700h), show counter 0,
// and on an active EGA or VGA whose row count is not 25 the vertical range
// 0 .. rows x 8 - 1 (function 8), so the pointer reaches every row.
void resetMouse();

// Takes the mouse state a parent program handed over instead of a reset.
void setMouseState(const MouseState& state);
const MouseState& mouseState();

// Function 1 when the counter becomes 1; function 2 when it becomes 0.
void showPointer();
void hidePointer();

// Buttons held (bit 0 left, bit 1 right, bit 2 middle; left and right
// exchanged when swapped) and the text cell of the pointer (function 3).
// False without a mouse.
bool readMouse(int* buttons, int* column, int* row);

}  // namespace textui
