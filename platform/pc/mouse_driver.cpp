// The mouse driver (INT 33h) of the virtual PC (see virtual_pc.h).
#include "platform/pc/virtual_pc.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/bios_data_area.h"
#include "platform/pc/virtual_pc_internal.h"

namespace platform {

// Reports no button and cell 0,0, so function 3 then answers with the lower limits of the ranges.
void VirtualPc::mouseButtons(int* buttons, int* column, int* row) {
  *buttons = 0;
  *column = 0;
  *row = 0;
}

void VirtualPc::mouseDriver(Registers& r) {
  if (!config_.mouse) return;
  switch (r.ax) {
    case 0x0000:
      r.ax = 0xFFFF;
      r.bx = 2;
      mouseReset_ = true;
      pointerCounter_ = -1;
      mouseMinX_ = 0;
      // 80 columns by 25 rows at 8 units a cell; row 30 would give 240 and be held at 199 until
      // function 8 widens the range.
      mouseMaxX_ = 639;
      mouseMinY_ = 0;
      mouseMaxY_ = 199;
      screenMask_ = 0xFFFF;
      cursorMask_ = 0x7700;
      mouseReset();
      break;
    case 0x0001:
      // Stops at 0, so surplus shows don't add up, while two hides from 0 give -2 and need two
      // shows.
      if (pointerCounter_ < 0) ++pointerCounter_;
      break;
    case 0x0002:
      --pointerCounter_;
      break;
    case 0x0003: {
      int buttons, col, row;
      mouseButtons(&buttons, &col, &row);
      r.bx = static_cast<uint16_t>(buttons);
      r.cx = static_cast<uint16_t>(std::clamp(col * 8, mouseMinX_, mouseMaxX_));
      r.dx = static_cast<uint16_t>(std::clamp(row * 8, mouseMinY_, mouseMaxY_));
      break;
    }
    case 0x0007:
      // Sorting CX and DX keeps minimum <= maximum, which std::clamp in function 3 requires.
      mouseMinX_ = std::min<int>(r.cx, r.dx);
      mouseMaxX_ = std::max<int>(r.cx, r.dx);
      break;
    case 0x0008:
      mouseMinY_ = std::min<int>(r.cx, r.dx);
      mouseMaxY_ = std::max<int>(r.cx, r.dx);
      break;
    case 0x000A:
      // Any other BX leaves both masks as they were.
      if (r.bx == 0) {
        screenMask_ = r.cx;
        cursorMask_ = r.dx;
      }
      break;
    default:
      break;
  }
}

}  // namespace platform
