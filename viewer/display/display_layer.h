// The PCX display layer: the operations through which the picture viewer
// detects the graphics adapters, classifies a PCX file into one of the 22
// display types, switches between text and graphics, configures a Hercules
// card, reads and programs palettes and draws the picture.
//
// Every operation returns a 16-bit status, 0 for success (display_status.h);
// classifyFile returns the display type 0..21 or a negative status. Files
// are read through the DOS file services (platform/dos/dos_services.h), so
// disk errors reach the installed disk-error handler. Each file operation
// has a twin that works on the file's bytes in memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/pc_machine.h"
#include "viewer/display/display_status.h"
#include "viewer/display/display_types.h"
#include "viewer/display/palette.h"

namespace display {

// The machine the layer talks to (nullptr: the host's virtual PC). Also
// forgets the selected type and the Hercules state.
void useMachine(platform::PcMachine* pc);

// Fills adapters[4] (primary adapter, monitor, secondary adapter, monitor).
int16_t detectAdapters(uint8_t adapters[4]);

// The display type the picture needs, or a negative status.
int16_t classifyFile(std::string_view dosName);
int16_t classifyPicture(std::string_view bytes);

// Writes the Hercules configuration switch: 1 graphics page 0 only, 3 both
// pages. Fails without a Hercules card or with another value.
int16_t setHerculesConfig(int config);

// Chooses the display type the mode, palette and draw operations use.
int16_t selectDisplayType(int type);
// The selected type (-1 before any selection).
int selectedDisplayType();

// 1: the selected type's graphics mode (not set again when it is active);
// 0: 80 x 25 colour text (Hercules: the card's text mode, screen blanked).
// Fails, changing nothing, before any type is selected.
int16_t setDisplayMode(int graphics);

// The palette for display type `type` in the form its palette kind needs.
int16_t readFilePalette(uint8_t palette[kPaletteBufferSize], std::string_view dosName, int type);

// Programs the adapter's palette for the selected type.
int16_t applyPalette(const uint8_t palette[kPaletteBufferSize]);

// Decodes the whole picture and draws it with its top left corner at
// (x, y) of page 0, then shows the screen. Fails when the file cannot be
// read, when the active video mode is not the selected type's mode, when
// the picture's layout does not fit the mode, or when its data ends early
// (what was there is drawn and shown).
int16_t drawFile(std::string_view dosName, int x, int y, int page);
int16_t drawPicture(std::string_view bytes, int x, int y, int page);

}  // namespace display
