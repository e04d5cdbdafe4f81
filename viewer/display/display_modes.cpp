// Modes, Hercules configuration and drawing on a machine (see display_modes.h).
#include "viewer/display/display_modes.h"

#include "viewer/display/adapter_detection.h"
#include "viewer/display/display_status.h"
#include "viewer/display/draw.h"
#include "viewer/display/palette.h"

namespace display {

namespace {

using platform::PcMachine;
using platform::Registers;

// CRT controller registers 0..11 of the Hercules card's two modes.
const uint8_t kHerculesGraphicsCrtc[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                           0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
const uint8_t kHerculesTextCrtc[12] = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                       0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

void programHerculesCrtc(PcMachine& pc, const uint8_t values[12]) {
  for (int i = 0; i < 12; ++i) {
    pc.outPort(0x3B4, static_cast<uint8_t>(i));
    pc.outPort(0x3B5, values[i]);
  }
}

bool video7Answers(PcMachine& pc) {
  Registers r;
  r.ax = 0x6F00;
  pc.videoBios(r);
  return r.bx == 0x5637;
}

// The BIOS mode now active (Video7 modes through function 6F04h); -1 when
// it cannot be asked.
int currentMode(PcMachine& pc, const DisplayType& t) {
  Registers r;
  if (t.video7) {
    if (!video7Answers(pc)) return -1;
    r.ax = 0x6F04;
    pc.videoBios(r);
    return platform::lowByte(r.ax);
  }
  r.ax = 0x0F00;
  pc.videoBios(r);
  return platform::lowByte(r.ax) & 0x7F;
}

// Whether the selected type's mode is the one the adapter shows.
bool typeModeActive(PcMachine& pc, const ModeState& state, const DisplayType& t) {
  int w, h;
  uint8_t* px = pc.pixels(&w, &h);
  if (!px || w != t.width || h != t.height) return false;
  if (t.hercules) return state.herculesGraphics;
  return !state.herculesGraphics && currentMode(pc, t) == t.mode;
}

}  // namespace

int16_t setHerculesConfigOn(PcMachine& pc, int config) {
  if (config != 1 && config != 3) return kBadArgument;
  if (!herculesAnswers(pc)) return kNoHercules;
  pc.outPort(0x3BF, static_cast<uint8_t>(config));
  return kOk;
}

int16_t selectDisplayTypeOn(ModeState& state, int type) {
  if (!displayType(type)) return kBadType;
  state.selected = type;
  return kOk;
}

int16_t setDisplayModeOn(PcMachine& pc, ModeState& state, int graphics) {
  const DisplayType* t = displayType(state.selected);
  if (!t) return kNoTypeSelected;
  if (graphics) {
    if (typeModeActive(pc, state, *t)) return kOk;
    if (t->hercules) {
      pc.outPort(0x3B8, 0x02);  // graphics, display off while the controller changes
      programHerculesCrtc(pc, kHerculesGraphicsCrtc);
      pc.outPort(0x3B8, 0x0A);  // graphics page 0, display on
      int w, h;
      uint8_t* px = pc.pixels(&w, &h);
      if (px) {
        for (long i = 0; i < static_cast<long>(w) * h; ++i) px[i] = 0;
        state.herculesGraphics = true;
      }
      return kOk;
    }
    Registers r;
    if (t->video7) {
      r.ax = 0x6F05;
      r.bx = t->mode;
    } else {
      r.ax = t->mode;
    }
    // Whether the chip took the mode shows when the picture is drawn.
    pc.videoBios(r);
    return kOk;
  }
  if (t->hercules || state.herculesGraphics) {
    pc.outPort(0x3B8, 0x20);  // text, display off
    programHerculesCrtc(pc, kHerculesTextCrtc);
    for (uint32_t a = 0xB0000; a < 0xB0000 + 80 * 25 * 2; a += 2) {
      pc.writeByte(a, ' ');
      pc.writeByte(a + 1, 0x07);
    }
    pc.outPort(0x3B8, 0x28);  // text, display on, blinking
    state.herculesGraphics = false;
    return kOk;
  }
  Registers r;
  r.ax = 0x0003;
  pc.videoBios(r);
  // An adapter without the colour text mode (an EGA on a monochrome
  // monitor) keeps its mode: the switch failed.
  r.ax = 0x0F00;
  pc.videoBios(r);
  return (platform::lowByte(r.ax) & 0x7F) == 3 ? kOk : kNoTextMode;
}

int16_t applyPaletteOnSelected(PcMachine& pc, const ModeState& state, const uint8_t* palette) {
  if (!displayType(state.selected)) return kNoTypeSelected;
  return applyPaletteOn(pc, state.selected, palette);
}

int16_t drawPictureOn(PcMachine& pc, const ModeState& state, std::string_view bytes, int x, int y,
                      int page) {
  const DisplayType* t = displayType(state.selected);
  if (!t) return kNoTypeSelected;
  if (page != 0) return kBadArgument;
  if (!typeModeActive(pc, state, *t)) return kWrongMode;
  int w, h;
  uint8_t* px = pc.pixels(&w, &h);
  int16_t status = drawPictureInto(bytes, px, w, h, t->bitsPerPixel, x, y);
  if (status == kOk || status == kShortData) pc.present();
  return status;
}

}  // namespace display
