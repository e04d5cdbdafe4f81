// Finding the graphics adapters and their monitors, as the PC answered:
// the display-combination call, the EGA information call, the CRT
// controller probes at 3D4h and 3B4h and the Hercules status port.
#pragma once

#include <cstdint>

#include "platform/pc/pc_machine.h"

namespace display {

// Fills adapters[0..3] (primary adapter, primary monitor, secondary
// adapter, secondary monitor; 0 = none) from what `pc` answers. Returns 0,
// or kNoAdapter when no adapter was found.
int16_t detectAdaptersOn(platform::PcMachine& pc, uint8_t adapters[4]);

// Whether a Hercules card answers: a CRT controller at 3B4h and vertical
// sync changing bit 7 of port 3BAh.
bool herculesAnswers(platform::PcMachine& pc);

}  // namespace display
