// The display layer's operations for the viewer: one state record over the
// host's virtual PC, or the machine a test gives (see display_layer.h).
#include "viewer/display/display_layer.h"

#include <string>

#include "platform/dos/dos_services.h"
#include "viewer/display/adapter_detection.h"
#include "viewer/display/classify.h"
#include "viewer/display/display_modes.h"
#include "viewer/display/pcx_format.h"

namespace display {

namespace {

using platform::PcMachine;

// The layer's state: one record for the whole run.
struct LayerState {
  // Not owned: whoever calls useMachine must keep the machine alive until another one, or nullptr,
  // is set.
  PcMachine* pc = nullptr;
  // Belongs to the machine in pc, so useMachine resets both together.
  ModeState modes;
};
LayerState layer;

// Looked up on every call, so a change of machine takes effect at the next operation.
PcMachine& machine() { return layer.pc ? *layer.pc : platform::hostMachine(); }

bool readFile(std::string_view dosName, std::string& bytes) {
  return dos::readFileWithDiskErrors(dosName, bytes, kLargestPictureFile);
}

}  // namespace

void useMachine(PcMachine* pc) {
  // The reset comes first; after the assignment below it would wipe the new pointer.
  layer = LayerState{};
  layer.pc = pc;
}

int16_t detectAdapters(uint8_t adapters[4]) { return detectAdaptersOn(machine(), adapters); }

int16_t classifyPicture(std::string_view bytes) { return classifyPictureOn(machine(), bytes); }

int16_t classifyFile(std::string_view dosName) {
  std::string bytes;
  // Returning here keeps an unreadable file (kCannotRead) apart from a readable one that is no PCX
  // (kNotPcx).
  if (!readFile(dosName, bytes)) return kCannotRead;
  return classifyPicture(bytes);
}

int16_t setHerculesConfig(int config) { return setHerculesConfigOn(machine(), config); }

int16_t selectDisplayType(int type) { return selectDisplayTypeOn(layer.modes, type); }

int selectedDisplayType() { return layer.modes.selected; }

int16_t setDisplayMode(int graphics) { return setDisplayModeOn(machine(), layer.modes, graphics); }

int16_t readFilePalette(uint8_t palette[kPaletteBufferSize], std::string_view dosName, int type) {
  // Checked before the read, so a bad type neither touches the disk nor raises a disk error.
  if (!displayType(type)) return kBadType;
  std::string bytes;
  if (!readFile(dosName, bytes)) return kCannotRead;
  return readPicturePalette(palette, bytes, type);
}

int16_t applyPalette(const uint8_t palette[kPaletteBufferSize]) {
  return applyPaletteOnSelected(machine(), layer.modes, palette);
}

int16_t drawPicture(std::string_view bytes, int x, int y, int page) {
  return drawPictureOn(machine(), layer.modes, bytes, x, y, page);
}

int16_t drawFile(std::string_view dosName, int x, int y, int page) {
  // drawPictureOn checks the selection again; testing it here spares the read. The active mode is
  // checked only after the file is in memory.
  if (!displayType(layer.modes.selected)) return kNoTypeSelected;
  std::string bytes;
  if (!readFile(dosName, bytes)) return kCannotRead;
  return drawPicture(bytes, x, y, page);
}

}  // namespace display
