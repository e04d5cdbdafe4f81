// The display layer's mode, Hercules and drawing operations on a given
// machine, with the state they keep (the selected type, whether the
// Hercules card was put in graphics). display_layer.h holds one such state
// for the viewer; tools and tests may hold their own.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/pc_machine.h"
#include "viewer/display/display_types.h"

namespace display {

struct ModeState {
  int selected = -1;              // display type, -1 before any selection
  bool herculesGraphics = false;  // the layer put the Hercules card in graphics
};

int16_t setHerculesConfigOn(platform::PcMachine& pc, int config);
int16_t selectDisplayTypeOn(ModeState& state, int type);
int16_t setDisplayModeOn(platform::PcMachine& pc, ModeState& state, int graphics);
int16_t applyPaletteOnSelected(platform::PcMachine& pc, const ModeState& state,
                               const uint8_t* palette);
// Draws and then shows the screen (present()).
int16_t drawPictureOn(platform::PcMachine& pc, const ModeState& state, std::string_view bytes,
                      int x, int y, int page);

}  // namespace display
